/*
 * Plays one sound on its own audio source and moves its volume through fades. `SetData` prepares a
 * use, `Play` starts it, and `Tick` must then run every frame. `Stop` and the volume setters leave
 * the source alone: they record a target through `FadeTo`, and the next `Tick` acts on it. A sound
 * ends when a stopping one reaches volume 0, when it is cut off, or when it has no clip.
 */
#include "core/audio/LayeredAudio.h"

#include "core/audio/LayeredSoundManager.h"
#include "core/content/AssetUtilU5.h"
#include "platform/content/AudioClip.h"
#include "platform/device/AudioSource.h"

namespace vokri {

using namespace engine;

LayeredAudio::LayeredAudio(LayeredSoundManager& manager)
    : audioSource(SceneObject::Create("AudioSource", manager.GetTransform())->AddComponent<AudioSource>()),
      m_manager(manager) {}

void LayeredAudio::SetData(int layer, const std::string& musicPath, bool loop, float volume, float fadeInValue,
                           float fadeOutValue, int sameSoundMaxCount, float sameSoundMinGap) {
    // A recycled object gets a new number, so an id kept from an earlier use no longer matches it.
    audioID = _audioCounter++;
    this->layer = layer;
    this->volume = 0;
    audioResPath = musicPath;
    isLooping = loop;
    fadeInSeconds = fadeInValue;
    fadeOutSeconds = fadeOutValue;
    SameSoundMaxCount = sameSoundMaxCount;
    SameSoundMinGap = sameSoundMinGap;
    startTime = Clock::LocalNow();

    _targetVolume = _initTargetVolume = volume;
    _tempFadeSeconds = kDefaultFade;
    _clip = GetAudio(musicPath);
    _isPlaying = true;
    // With `_lastPlayStatus` false, the first tick that finds the source playing raises
    // `EventPlayStart`.
    _stopping = _lastPlayStatus = paused = activated = false;
    state = AudioState::NoActivated;

    audioSource->SetClip(_clip);
    audioSource->SetLooping(loop);
    audioSource->SetMuted(false);
    audioSource->SetVolume(0);
}

Ref<AudioClip> LayeredAudio::GetAudio(const std::string& musicPath) {
    return AssetUtilU5::LoadSound(musicPath, true);
}

void LayeredAudio::Play() {
    if (!_clip) {
        state = AudioState::End;
        return;
    }
    audioSource->Play();
    _isPlaying = activated = true;
    FadeTo(_targetVolume, volume);
    state = AudioState::Playing;
}

void LayeredAudio::Stop() {
    // An ended sound is no longer ticked, so it would never get out of `Stopping`.
    if (state == AudioState::End) return;
    FadeTo(0, volume);
    _stopping = true;
    state = AudioState::Stopping;
}

void LayeredAudio::StopImmediately() {
    // Makes `Tick` return at once, so no `EventPlayEnd` follows for a sound that was cut off.
    activated = false;
    audioSource->SetVolume(0);
    ReleaseSource();
}

void LayeredAudio::ReleaseSource() {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
    _isPlaying = false;
    state = AudioState::End;
}

void LayeredAudio::SetVolume(float volume, float fadeSeconds, float startVolume) {
    FadeTo(Clamp01(volume), startVolume);
    _tempFadeSeconds = fadeSeconds;
}

void LayeredAudio::SetVolume(float volume, float fadeSeconds) {
    SetVolume(volume, fadeSeconds, this->volume);
}

void LayeredAudio::SetVolume(float volume) {
    SetVolume(volume, volume > _targetVolume ? fadeOutSeconds : fadeInSeconds);
}

void LayeredAudio::ResumeVolume(float fadeSeconds) {
    // The manager calls this every frame for the highest layer in use; without the check each call
    // would restart the fade.
    if (_targetVolume == _initTargetVolume) return;
    FadeTo(_initTargetVolume, volume);
    _tempFadeSeconds = fadeSeconds;
}

void LayeredAudio::FadeTo(float target, float startVolume) {
    _targetVolume = target;
    _onFadeStartVolume = startVolume;
    _fadeInterpolater = 0;
}

void LayeredAudio::Tick() {
    if (!audioSource || !activated) return;
    // The layer's factor is applied on every tick, so a change of it is heard in the next frame,
    // without a fade.
    volume = AdvanceFade() * m_manager.GetLayerVolumn(layer);
    audioSource->SetVolume(volume);
    UpdatePlayStatus();

    // With a layer factor of 0 the product is 0 at once, so a stopping sound ends without waiting
    // for its fade. Clearing `paused` lets the manager recycle it.
    if (volume == 0 && _stopping) {
        ReleaseSource();
        _stopping = paused = false;
    }
    // Also catches a source that stopped before any tick saw it play, for which `UpdatePlayStatus`
    // sees no change. `_isPlaying` is cleared so that `Stop` does not restart the fade in each
    // later frame.
    if (_isPlaying && !audioSource->IsPlaying()) {
        _isPlaying = false;
        Stop();
    }
}

float LayeredAudio::AdvanceFade() {
    if (volume == _targetVolume) {
        // A fade time given for one change is dropped once the target is reached, so the next fade
        // uses the sound's own times.
        _tempFadeSeconds = kDefaultFade;
        return volume;
    }
    const float defaultSeconds = volume > _targetVolume ? fadeOutSeconds : fadeInSeconds;
    const float seconds = _tempFadeSeconds == kDefaultFade ? defaultSeconds : _tempFadeSeconds;
    _fadeInterpolater = Clamp(_fadeInterpolater + Time::UnscaledDelta(), 0, seconds);
    // Also handles a fade of 0 seconds, which would otherwise divide by zero below. For a fade
    // from 0 to 0.8 over 2 seconds, half a second in gives 0.2.
    if (_fadeInterpolater >= seconds) return _targetVolume;
    return Lerp(_onFadeStartVolume, _targetVolume, _fadeInterpolater / seconds);
}

void LayeredAudio::UpdatePlayStatus() {
    const bool playing = audioSource->IsPlaying();
    if (playing == _lastPlayStatus) return;
    _lastPlayStatus = playing;
    if (playing) return EventPlayStart(audioID);
    // Stops before raising the event, so a listener finds the sound already stopping, not playing.
    Stop();
    EventPlayEnd(audioID);
}

}  // namespace vokri
