#pragma once

#include <deque>

#include "core/behaviour/GKSingletonBehaviour.h"

namespace vokri {

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// A reusable effect source and the content path that it last played.
struct AudioSourceInfo {
    Ref<engine::AudioSource> audioSource;
    std::string strSoudPath;
};

/// The simple player: one background track with fades, and effects on reusable sources. Fades and delays run on game
/// time. Effects are silent until a volume is set. For layers and ducking, see `LayeredSoundManager`.
class MusicManage : public GKSingletonBehaviour<MusicManage> {
public:
    /// Loops the clip from its beginning. A missing clip leaves the current track playing.
    void PlayBackMusic(const std::string& bgMusic);
    void StopBackMusic();
    void PauseBackMusic();
    void ResumeBackMusic();
    bool IsPlayingBackMusic() const;
    /// With the fade applied.
    float GetBgMusicVolum() const;
    Ref<engine::AudioSource> GetBackMusicAudioSource() const { return m_audioBgMusic; }
    void ChangeBgMusicVolum(float volum);
    /// From full volume; the track keeps playing in silence. A time of 0 or less takes effect at once.
    void BackMusicFadeOut(float fFadeTime);
    /// From silence.
    void BackMusicFadeIn(float fFadeTime);
    /// Ends any fade.
    void SetVolum(float fSoundVolum, float fBgMusicVolum);

    void Play2DEffMusic(const std::string& strSoundPath, bool bLoop, float fDelayTime = 0);
    /// An idle source, or a new one. A one-shot never takes a source that last looped. The reference stays valid.
    AudioSourceInfo& GetFreeSoundAudio(bool bNeedLoop, const std::string& audiopath);
    /// Also cancels its delayed plays.
    void Stop2DEffMusic(const std::string& strSoundPath);
    bool Is2DEffMusicPlaying(const std::string& strSoundPath) const;
    /// Delayed effects still play later.
    void Stop2DEffMusicAll();
    void Change2DEffMusicVolum(float volum);
    float Get2DEffMusicVolum() const { return m_f2dEffVolum; }

    static Ref<engine::AudioClip> GetAudio(const std::string& musicName);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    enum class Fade { Out = -1, None = 0, In = 1 };

    struct DelayEffMusicInfo {
        float fDelayTime = 0;
        std::string strSoudPath;
        bool bLoop = false;
    };

    Ref<engine::AudioSource> AddSource(std::string name);
    void StartFade(Fade direction, float seconds);
    void AdvanceFade();
    void PlayDueEffects();

    Ref<engine::AudioSource> m_audioBgMusic;
    float m_f2dEffVolum = 0;
    float m_fBgMusicVolum = 0;  ///< Before the fade factor.
    float m_fBgMusicFade = 1;
    float m_fBgMusicFadeSpeed = 0.1f;
    Fade m_iBgMusicFadeType = Fade::None;

    /// The sources are children of this object, so their list ends with it.
    std::deque<AudioSourceInfo> m_listSoundAudios;
    static std::vector<DelayEffMusicInfo> m_listSoundDelay;
};

}  // namespace vokri
