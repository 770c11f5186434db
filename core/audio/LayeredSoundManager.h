#pragma once

#include <deque>
#include <map>

#include "core/audio/LayeredAudio.h"
#include "core/behaviour/GKSingletonBehaviour.h"

namespace vokri {

/// The game logic's player for music and effects. Sounds live on numbered layers, each with a volume factor. A sound
/// may duck the layers below its own, which recover once every layer above them is empty.
///
/// It owns every `LayeredAudio`, and none moves or dies before it does. Their listeners may play and stop sounds.
class LayeredSoundManager : public GKSingletonBehaviour<LayeredSoundManager> {
public:
    /// Oldest first.
    using AudioList = std::vector<LayeredAudio*>;

    static void Describe(engine::Type<LayeredSoundManager>& type);

    /// Makes the layers and the pool. Creation calls it; later calls do nothing.
    void Init();

    /// Makes this the one track of its layer and returns its id. A track that is already playing there goes on.
    int PlayClipOnlyFadeSameLayer(int layer, const std::string& bgMusicPath, bool bLoop, float audioVolumn,
                                  bool bFadeoutOhterBgm, bool bNeedCoverLowLayer, float fFadeIn, float fFadeOut);
    /// Plays an effect and returns its id, or -1 when a limit refuses it. A loop is not started twice.
    /// The gap is in milliseconds.
    int PlayClipWithGapAndCountLimit(int layer, const std::string& bgMusicPath, float audioVolumn, bool bLoop,
                                     bool bUseCountLimit, int _sameSoundMaxCount, bool useMinGap,
                                     float _SameSoundMinGap, bool bSortPriOrity);

    /// Whether the layer's sounds, of whatever path, are fewer than the limit of its oldest sound of this path.
    bool CheckSameMaxSoundCount(int audioLayer, const std::string& soundPath);
    /// Whether every sound of this path on the layer is at least as old as its own gap.
    bool CheckSameSoundMinGap(int audioLayer, const std::string& soundPath);

    void StopSoundByLayerAndID(int audioLayer, int audioID, bool bFade);
    void StopSoundByLayerAndPath(int audioLayer, const std::string& resPath, bool bFade);
    void FadeOutAndDestroyFromLayer(int audioLayer);
    void StopImmediatelyFromLayer(int audioLayer);

    void SetAllLayerVolumn(float volumn);
    /// Ignored for a layer outside 0 to `MusicLayerCount` - 1, whose factor stays 0.
    void SetLayerVolumn(int layer, float volumn);
    float GetLayerVolumn(int layer) const;

    // These two leave out sounds that are not in the state `Playing`.
    static void SetLayerSoundVolumn(float volumn, const AudioList& audioDict, float _tempFadeTime);
    static void ResumeLayerSoundVolumn(const AudioList& audioDict, float _tempFadeTime);
    /// Ducks: the sounds of all lower layers go to `Vol` at once, even those that were quieter.
    void SortAudioByPriority(int layer, float Vol);

    /// The oldest sound of this path on the layer, or null.
    LayeredAudio* GetAudioByTypeAndPath(int audioLayer, const std::string& bgMusicPath);
    /// The layer's sounds.
    AudioList& GetAudioTypeDictionary(int audioLayer) { return m_dictAllLayerMusics[audioLayer]; }
    /// The pool grows when it is empty.
    LayeredAudio& GetFreeOne();

    /// Sounds on other layers than 0 to this - 1 are silent and never end.
    int MusicLayerCount = 20;
    float lowPriorityVolumn = 0.3f;

protected:
    void OnCreate() override { Init(); }
    void OnFrame() override;

private:
    int Launch(LayeredAudio& audio, bool duckLowerLayers);
    void UpdateAllAudio(AudioList& sounds);

    bool initialized = false;
    std::deque<LayeredAudio> m_allAudio;
    AudioList m_audioUsing;
    std::deque<LayeredAudio*> m_audioNotUse;
    std::map<int, AudioList> m_dictAllLayerMusics;
    std::map<int, float> m_dicLayerVolumn;
};

}  // namespace vokri
