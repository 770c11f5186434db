#pragma once

#include <string>

#include "platform/base/Clock.h"
#include "platform/base/Event.h"
#include "platform/scene/Ref.h"

namespace vokri {

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class LayeredSoundManager;

enum class AudioState { NoActivated, Playing, Stopping, End };

/// One sound of the `LayeredSoundManager`, which owns it and uses it again once it has ended: `audioID` tells one use
/// from the next. Volumes are linear, and fades run on real time.
class LayeredAudio {
public:
    /// As a fade time: use `fadeInSeconds` or `fadeOutSeconds`, whichever suits the direction.
    static constexpr float kDefaultFade = -1;

    explicit LayeredAudio(LayeredSoundManager& manager);

    /// Begins a new use under a new id, silent and not yet playing.
    void SetData(int layer, const std::string& musicPath, bool loop, float volume, float fadeInValue,
                 float fadeOutValue, int sameSoundMaxCount, float sameSoundMinGap);
    static Ref<engine::AudioClip> GetAudio(const std::string& musicPath);

    /// Fades in. Without a clip the sound ends at once.
    void Play();
    /// Fades out, then ends.
    void Stop();
    void StopImmediately();

    void SetVolume(float volume, float fadeSeconds, float startVolume);
    void SetVolume(float volume, float fadeSeconds);
    /// Rises over `fadeOutSeconds` and falls over `fadeInSeconds`, the reverse of the default.
    void SetVolume(float volume);
    /// Fades back to the volume given to `SetData`, unless it is already heading there.
    void ResumeVolume(float fadeSeconds);

    /// Advances by one frame.
    void Tick();

    int audioID = 0;
    int layer = 0;
    AudioState state = AudioState::NoActivated;
    /// Keeps an ended sound from being recycled.
    bool paused = false;
    bool activated = false;
    /// What the source was last given, so with the layer's factor applied.
    float volume = 0;
    bool isLooping = false;
    float fadeInSeconds = 0;
    float fadeOutSeconds = 0;
    Ref<engine::AudioSource> audioSource;
    std::string audioResPath;
    engine::DateTime startTime;
    float SameSoundMinGap = 0;  ///< Milliseconds.
    int SameSoundMaxCount = 0;

    // Both carry `audioID`. Listeners stay through recycling.
    Event<int> EventPlayStart;
    /// Only when the source stopped by itself.
    Event<int> EventPlayEnd;

private:
    void FadeTo(float target, float startVolume);
    float AdvanceFade();
    void UpdatePlayStatus();
    void ReleaseSource();

    static inline int _audioCounter = 0;

    LayeredSoundManager& m_manager;
    bool _isPlaying = false;  ///< Meant to be; the source may have stopped.
    bool _stopping = false;
    bool _lastPlayStatus = false;
    Ref<engine::AudioClip> _clip;
    float _targetVolume = 0;
    float _initTargetVolume = 0;
    float _tempFadeSeconds = kDefaultFade;
    float _fadeInterpolater = 0;  ///< Seconds into the fade.
    float _onFadeStartVolume = 0;
};

}  // namespace vokri
