#include "platform/desktop/SoundOutput.h"

#include <SDL_mixer.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "platform/base/Log.h"
#include "platform/content/AudioClip.h"
#include "platform/desktop/Sdl.h"
#include "platform/device/AudioSource.h"

namespace vokri::engine {
namespace {

constexpr int kChannelCount = 64;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

using ChunkPtr = std::unique_ptr<Mix_Chunk, sdl::Deleter<Mix_FreeChunk>>;

ChunkPtr Decode(const AudioClip& clip) {
    const ByteView file = clip.Encoded();
    if (file.empty()) return nullptr;
    // Closed here, because the mixer forgets to when the file is too short.
    const std::unique_ptr<SDL_RWops, sdl::Deleter<SDL_RWclose>> stream(SDL_RWFromConstMem(file.data(), file.size()));
    ChunkPtr chunk(Mix_LoadWAV_RW(stream.get(), SDL_FALSE));
    if (!chunk) Log::Warning(fmt::format("The sound {} cannot be decoded: {}", clip.Name(), SDL_GetError()));
    return chunk;
}

}  // namespace

class SoundOutput::State {
public:
    State() {
        sdl::Check(Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0, "open the sound device");
        Mix_AllocateChannels(kChannelCount);
        // The mixer marks a paused channel with the millisecond of its pause, so a pause in the first millisecond of
        // the clock would not take.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
    }

    ~State() {
        m_decoded.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }

    void Update() {
        const std::vector<Voice> voices = AudioSource::AllVoices();
        for (int channel = 0; channel < kChannelCount; ++channel) {
            uint64_t& id = m_voiceOn[channel];
            if (id == 0 || std::ranges::count(voices, id, &Voice::id) > 0) continue;
            Mix_HaltChannel(channel);
            id = 0;
        }
        std::erase_if(m_decoded, [](const auto& entry) { return !Ref<Entity>::FromId(entry.first); });
        for (const Voice& voice : voices) Follow(voice);
    }

private:
    int ChannelOf(uint64_t voice) const { return std::ranges::find(m_voiceOn, voice) - m_voiceOn.begin(); }

    void Follow(const Voice& voice) {
        int channel = ChannelOf(voice.id);
        const bool isNew = channel == kChannelCount;
        if (isNew) channel = ChannelOf(0);
        if (channel == kChannelCount) return;

        m_voiceOn[channel] = voice.id;
        Mix_Volume(channel, ToInt(voice.volume * MIX_MAX_VOLUME + 0.5f));
        // A voice that was told to loop after it began is started again when its first round is over.
        if (isNew || (voice.loop && !Mix_Playing(channel)))
            if (Mix_Chunk* samples = SamplesOf(*voice.clip)) Mix_PlayChannel(channel, samples, voice.loop ? -1 : 0);
        if (voice.paused != static_cast<bool>(Mix_Paused(channel)))
            voice.paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }

    Mix_Chunk* SamplesOf(const AudioClip& clip) {
        const auto [entry, added] = m_decoded.try_emplace(clip.Id());
        if (added) entry->second = Decode(clip);
        return entry->second.get();
    }

    sdl::Subsystem m_audio{SDL_INIT_AUDIO, "open the sound device"};
    std::array<uint64_t, kChannelCount> m_voiceOn{};  ///< By channel; 0 for a free one.
    std::unordered_map<EntityId, ChunkPtr> m_decoded;
};

SoundOutput::SoundOutput() : m_state(std::make_unique<State>()) {}

SoundOutput::~SoundOutput() = default;

void SoundOutput::Update() {
    m_state->Update();
}

}  // namespace vokri::engine
