#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {

class AudioClip;

/// One clip being played, as a sound output needs to know it.
struct Voice {
    uint64_t id = 0;  ///< Never reused; playing a clip anew makes a new voice.
    Ref<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
};

/// Plays its clip, and any number of one-shots on top. Play state follows real time whatever the time scale, and is
/// the same with or without a sound output. Disabling the source stops it.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    /// What all sources are playing or holding paused.
    static std::vector<Voice> AllVoices();

    const Ref<AudioClip>& Clip() const { return m_clip; }
    /// Another clip stops the one that is playing.
    void SetClip(const Ref<AudioClip>& clip);

    float Volume() const { return m_volume; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool loop);
    void SetMuted(bool muted) { m_muted = muted; }

    /// Goes on after a pause; otherwise starts the clip from its beginning.
    void Play();
    /// Plays `clip` once, over whatever else is playing.
    void PlayOnce(const Ref<AudioClip>& clip);
    void Pause();
    void Stop();

    /// One-shots count. False while paused.
    bool IsPlaying() const;
    /// Seconds into the source's own clip; 0 when that is not under way.
    float PlayPosition() const;

    bool playOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        uint64_t id;
        Ref<AudioClip> clip;
        bool oneShot;
        float startTime;
    };

    bool CanPlay() const;
    void Start(const Ref<AudioClip>& clip, bool oneShot);
    void Resume();
    void StopOwnClip();
    bool Loops(const Playback& playback) const { return m_loop && !playback.oneShot; }
    float Elapsed(const Playback& playback) const;
    bool IsOver(const Playback& playback) const;
    void DropFinished();

    Ref<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_muted = false;
    std::optional<float> m_pauseTime;
    std::vector<Playback> m_playbacks;
};

}  // namespace vokri::engine
