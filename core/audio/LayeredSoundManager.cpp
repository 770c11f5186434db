/*
 * Plays sounds in numbered layers, where a higher layer can turn down those below it. A request
 * takes a `LayeredAudio` from a pool, fills it, starts it and appends it to its layer's list.
 * `OnFrame` ticks the lists, returns ended sounds to the pool and brings the highest layer still
 * in use back to its own volume. Stopping a sound only changes its state; it stays listed until a
 * later frame removes it. `Init` must come first, as it creates the layers and the pool.
 */
#include "core/audio/LayeredSoundManager.h"

#include <algorithm>

namespace vokri {

using namespace engine;

namespace {

// Only the initial size: `GetFreeOne` adds more when all are in use.
constexpr int kPoolSize = 128;
constexpr int kTrackMaxCount = 10;
constexpr float kTrackMinGap = 50;
// Cannot be mistaken for a sound, as ids count up from 0.
constexpr int kRefused = -1;

void End(LayeredAudio& audio, bool fade) {
    fade ? audio.Stop() : audio.StopImmediately();
}

}  // namespace

void LayeredSoundManager::Describe(Type<LayeredSoundManager>& type) {
    type.Base<DudoDod::GKBehaviour>()
        .Field("MusicLayerCount", &LayeredSoundManager::MusicLayerCount)
        .Field("lowPriorityVolumn", &LayeredSoundManager::lowPriorityVolumn);
}

void LayeredSoundManager::Init() {
    if (std::exchange(initialized, true)) return;
    // `MusicLayerCount` must be set by now. `SetLayerVolumn` ignores a layer without an entry
    // here, and `GetLayerVolumn` gives 0 for it, which silences its sounds.
    for (int layer = 0; layer < MusicLayerCount; ++layer) {
        m_dictAllLayerMusics.try_emplace(layer);
        m_dicLayerVolumn[layer] = 1;
    }
    // The lists keep pointers to these elements, so `m_allAudio` has to be a container whose
    // elements stay in place as it grows.
    for (int i = 0; i < kPoolSize; ++i) m_audioNotUse.push_back(&m_allAudio.emplace_back(*this));
}

int LayeredSoundManager::PlayClipOnlyFadeSameLayer(int layer, const std::string& bgMusicPath, bool bLoop,
                                                   float audioVolumn, bool bFadeoutOhterBgm, bool bNeedCoverLowLayer,
                                                   float fFadeIn, float fFadeOut) {
    const AudioList& sounds = GetAudioTypeDictionary(layer);
    const auto same = std::ranges::find_if(sounds, [&](const LayeredAudio* audio) {
        return audio->audioResPath == bgMusicPath && audio->state != AudioState::End;
    });
    // Asking again for music that is already playing returns its id and changes nothing, so it
    // does not start over. If the match is fading out, a new use is started instead.
    if (same != sounds.end() && (*same)->state != AudioState::Stopping) return (*same)->audioID;

    // Runs before the new sound joins the list, or that one would be ended too.
    for (LayeredAudio* other : sounds) End(*other, bFadeoutOhterBgm);
    LayeredAudio& audio = GetFreeOne();
    audio.SetData(layer, bgMusicPath, bLoop, audioVolumn, fFadeIn, fFadeOut, kTrackMaxCount, kTrackMinGap);
    return Launch(audio, bNeedCoverLowLayer);
}

int LayeredSoundManager::PlayClipWithGapAndCountLimit(int layer, const std::string& bgMusicPath, float audioVolumn,
                                                      bool bLoop, bool bUseCountLimit, int _sameSoundMaxCount,
                                                      bool useMinGap, float _SameSoundMinGap, bool bSortPriOrity) {
    if (bLoop)
        if (const LayeredAudio* same = GetAudioByTypeAndPath(layer, bgMusicPath)) return same->audioID;
    if (bUseCountLimit && !CheckSameMaxSoundCount(layer, bgMusicPath)) return kRefused;
    if (useMinGap && !CheckSameSoundMinGap(layer, bgMusicPath)) return kRefused;

    LayeredAudio& audio = GetFreeOne();
    // Fades of 0 seconds bring the sound to full volume on its first tick. The two limits are
    // stored with it and are consulted when the same path is requested later.
    audio.SetData(layer, bgMusicPath, bLoop, audioVolumn, 0, 0, _sameSoundMaxCount, _SameSoundMinGap);
    return Launch(audio, bSortPriOrity);
}

int LayeredSoundManager::Launch(LayeredAudio& audio, bool duckLowerLayers) {
    audio.Play();
    // Appending keeps a list in order of starting, so `GetAudioByTypeAndPath` finds the oldest
    // sound of a path. One without a clip is added too, already ended, and the next frame takes it
    // out unless it is paused.
    GetAudioTypeDictionary(audio.layer).push_back(&audio);
    if (duckLowerLayers) SortAudioByPriority(audio.layer, lowPriorityVolumn);
    return audio.audioID;
}

bool LayeredSoundManager::CheckSameMaxSoundCount(int audioLayer, const std::string& soundPath) {
    const LayeredAudio* oldest = GetAudioByTypeAndPath(audioLayer, soundPath);
    return !oldest || std::ssize(GetAudioTypeDictionary(audioLayer)) < oldest->SameSoundMaxCount;
}

bool LayeredSoundManager::CheckSameSoundMinGap(int audioLayer, const std::string& soundPath) {
    const int64_t now = Clock::LocalNow().ToMilliseconds();
    return std::ranges::none_of(GetAudioTypeDictionary(audioLayer), [&](const LayeredAudio* audio) {
        // The gap is that of the sound already listed. With a gap of 50, one started at 1,000 ms
        // refuses a request at 1,040 and allows one at 1,050.
        return audio->audioResPath == soundPath && now - audio->startTime.ToMilliseconds() < audio->SameSoundMinGap;
    });
}

void LayeredSoundManager::StopSoundByLayerAndID(int audioLayer, int audioID, bool bFade) {
    const AudioList& sounds = GetAudioTypeDictionary(audioLayer);
    // An id whose sound has been recycled matches nothing, so a late call does no harm.
    const auto found = std::ranges::find(sounds, audioID, &LayeredAudio::audioID);
    if (found != sounds.end()) End(**found, bFade);
}

void LayeredSoundManager::StopSoundByLayerAndPath(int audioLayer, const std::string& resPath, bool bFade) {
    // There is no early exit: every copy of the path in the layer is ended.
    for (LayeredAudio* audio : GetAudioTypeDictionary(audioLayer))
        if (audio->audioResPath == resPath) End(*audio, bFade);
}

void LayeredSoundManager::FadeOutAndDestroyFromLayer(int audioLayer) {
    for (LayeredAudio* audio : GetAudioTypeDictionary(audioLayer)) audio->Stop();
}

void LayeredSoundManager::StopImmediatelyFromLayer(int audioLayer) {
    for (LayeredAudio* audio : GetAudioTypeDictionary(audioLayer)) audio->StopImmediately();
}

void LayeredSoundManager::SetAllLayerVolumn(float volumn) {
    for (int layer = 0; layer < MusicLayerCount; ++layer) m_dicLayerVolumn[layer] = volumn;
}

void LayeredSoundManager::SetLayerVolumn(int layer, float volumn) {
    if (m_dicLayerVolumn.contains(layer)) m_dicLayerVolumn[layer] = volumn;
}

float LayeredSoundManager::GetLayerVolumn(int layer) const {
    const auto factor = m_dicLayerVolumn.find(layer);
    return factor == m_dicLayerVolumn.end() ? 0 : factor->second;
}

void LayeredSoundManager::SetLayerSoundVolumn(float volumn, const AudioList& audioDict, float _tempFadeTime) {
    for (LayeredAudio* audio : audioDict)
        if (audio->state == AudioState::Playing) audio->SetVolume(volumn, _tempFadeTime);
}

void LayeredSoundManager::ResumeLayerSoundVolumn(const AudioList& audioDict, float _tempFadeTime) {
    for (LayeredAudio* audio : audioDict)
        if (audio->state == AudioState::Playing) audio->ResumeVolume(_tempFadeTime);
}

void LayeredSoundManager::SortAudioByPriority(int layer, float Vol) {
    for (const auto& [number, sounds] : m_dictAllLayerMusics)
        if (number < layer) SetLayerSoundVolumn(Vol, sounds, 0);
}

LayeredAudio* LayeredSoundManager::GetAudioByTypeAndPath(int audioLayer, const std::string& bgMusicPath) {
    const AudioList& sounds = GetAudioTypeDictionary(audioLayer);
    const auto found = std::ranges::find(sounds, bgMusicPath, &LayeredAudio::audioResPath);
    return found == sounds.end() ? nullptr : *found;
}

LayeredAudio& LayeredSoundManager::GetFreeOne() {
    if (m_audioNotUse.empty()) m_audioNotUse.push_back(&m_allAudio.emplace_back(*this));
    // Taken from the front and returned at the back, so the sound that ended last is the last to
    // be used again.
    m_audioUsing.push_back(m_audioNotUse.front());
    m_audioNotUse.pop_front();
    return *m_audioUsing.back();
}

void LayeredSoundManager::OnFrame() {
    bool foundHighest = false;
    for (int layer = MusicLayerCount - 1; layer >= 0; --layer) {
        AudioList& sounds = GetAudioTypeDictionary(layer);
        UpdateAllAudio(sounds);
        // Emptiness is judged after the update has removed ended sounds, so when the top layer
        // runs out, the next one below starts to recover in the same frame. `exchange` runs only
        // for a layer with sounds, so just the first of these is resumed.
        if (!sounds.empty() && !std::exchange(foundHighest, true))
            ResumeLayerSoundVolumn(sounds, LayeredAudio::kDefaultFade);
    }
}

void LayeredSoundManager::UpdateAllAudio(AudioList& sounds) {
    // By index, because a listener may append to the list.
    for (size_t i = sounds.size(); i-- > 0;) {
        // Copied out before the tick, since an append by a listener may move the list's storage.
        // Going backwards, an erase does not shift the entries still to be visited, and a sound
        // appended meanwhile waits for the next frame.
        LayeredAudio* audio = sounds[i];
        audio->Tick();
        if (audio->state != AudioState::End || audio->paused) continue;
        sounds.erase(sounds.begin() + i);
        std::erase(m_audioUsing, audio);
        // A sound goes back to the pool only here, after its tick, so a listener that starts
        // another sound during the tick cannot be handed this same object.
        m_audioNotUse.push_back(audio);
    }
}

}  // namespace vokri
