/*
 * Models playback purely with clock arithmetic, without touching samples. Each playback stores a
 * start time, and how far it has come is the present, or the moment of the pause, minus that
 * start. Start enters the source in a shared list, from which AllVoices builds the voices that are
 * still under way. Nothing fires when a clip ends: finished playbacks are filtered out on reading
 * and removed by the next play or loop change.
 */
#include "platform/device/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AudioClip.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

/// The sources that may have something to play, so that idle ones cost a frame nothing.
std::vector<Ref<AudioSource>>& BusySources() {
    static auto* const sources = new std::vector<Ref<AudioSource>>;
    return *sources;
}

}  // namespace

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::m_clip)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("loop", &AudioSource::m_loop)
        .Field("muted", &AudioSource::m_muted)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("Stop", &AudioSource::Stop);
}

std::vector<Voice> AudioSource::AllVoices() {
    std::vector<Voice> voices;
    for (const Ref<AudioSource>& source : BusySources()) {
        // Entries are pruned only in Start, so a destroyed source can still be listed.
        if (!source) continue;
        // A muted source still yields its voices, at volume 0, so they keep their place.
        for (const Playback& playback : source->m_playbacks)
            if (!source->IsOver(playback))
                voices.push_back({playback.id, playback.clip, source->m_muted ? 0 : source->m_volume,
                                  source->Loops(playback), source->m_pauseTime.has_value()});
    }
    return voices;
}

void AudioSource::SetClip(const Ref<AudioClip>& clip) {
    if (clip == m_clip) return;
    StopOwnClip();
    m_clip = clip;
}

void AudioSource::SetVolume(float volume) {
    // NaN is ignored and the former volume stays.
    if (!std::isnan(volume)) m_volume = Clamp01(volume);
}

void AudioSource::SetLooping(bool loop) {
    // What has ended must not come back, and what stops looping plays its current round to the end.
    DropFinished();
    // Whole rounds are removed from the elapsed time. With a clip of 10 seconds and 25 elapsed,
    // the position is 5, so the start moves by 20 and 5 seconds remain. This must precede the
    // change of m_loop, which Loops reads.
    for (Playback& playback : m_playbacks)
        if (Loops(playback)) playback.startTime += Elapsed(playback) - PlayPosition();
    m_loop = loop;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    DropFinished();
    // True only if the source's own clip is among what was paused. With just one-shots left, they
    // resume and the clip starts afresh.
    const bool goesOn = m_pauseTime && !std::ranges::all_of(m_playbacks, &Playback::oneShot);
    Resume();
    if (goesOn) return;
    StopOwnClip();
    Start(m_clip, false);
}

void AudioSource::PlayOnce(const Ref<AudioClip>& clip) {
    if (!CanPlay()) return;
    DropFinished();
    Start(clip, true);
}

void AudioSource::Pause() {
    // While paused, IsPlaying is false, so a second call keeps the first pause time.
    if (IsPlaying()) m_pauseTime = Time::Real();
}

void AudioSource::Stop() {
    m_playbacks.clear();
    m_pauseTime.reset();
}

bool AudioSource::IsPlaying() const {
    return !m_pauseTime && std::ranges::any_of(m_playbacks, [this](const Playback& one) { return !IsOver(one); });
}

float AudioSource::PlayPosition() const {
    const auto own = std::ranges::find(m_playbacks, false, &Playback::oneShot);
    if (own == m_playbacks.end() || IsOver(*own) || own->clip->Length() <= 0) return 0;
    return std::fmod(Elapsed(*own), own->clip->Length());
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay() const {
    if (!IsActiveAndEnabled()) Log::Warning("The audio source of " + Name() + " is disabled and cannot play");
    return IsActiveAndEnabled();
}

void AudioSource::Start(const Ref<AudioClip>& clip, bool oneShot) {
    // Incremented before use, so ids begin at 1 and 0 can mark a free channel in the sound output.
    static uint64_t lastId = 0;
    if (!clip) return;
    // The source removes itself as well, so that it is listed once after the push below.
    std::erase_if(BusySources(), [this](const Ref<AudioSource>& source) {
        return !source || source == this || source->m_playbacks.empty();
    });
    BusySources().push_back(this);
    // A pause with nothing left to hold must not catch the new clip. Otherwise a clip added during
    // a pause starts at the pause time and waits at 0 until Resume.
    if (m_playbacks.empty()) m_pauseTime.reset();
    m_playbacks.push_back({++lastId, clip, oneShot, m_pauseTime.value_or(Time::Real())});
}

void AudioSource::Resume() {
    if (!m_pauseTime) return;
    // Shifts each start by the length of the pause: started at 3, paused at 5 and resumed at 9, it
    // now starts at 7 and has still played 2 seconds.
    for (Playback& playback : m_playbacks) playback.startTime += Time::Real() - *m_pauseTime;
    m_pauseTime.reset();
}

void AudioSource::StopOwnClip() {
    std::erase_if(m_playbacks, [](const Playback& playback) { return !playback.oneShot; });
}

float AudioSource::Elapsed(const Playback& playback) const {
    return m_pauseTime.value_or(Time::Real()) - playback.startTime;
}

bool AudioSource::IsOver(const Playback& playback) const {
    // A clip that no longer exists ends its playback, even a looping one.
    return !playback.clip || (!Loops(playback) && Elapsed(playback) >= playback.clip->Length());
}

void AudioSource::DropFinished() {
    std::erase_if(m_playbacks, [this](const Playback& playback) { return IsOver(playback); });
}

}  // namespace vokri::engine
