/*
 * Plays one background track on its own source and effects on a list of sources that grows on
 * demand. The background source gets the product of a set volume and a fade factor, and changes to
 * either go through `ChangeBgMusicVolum`. A frame first starts the delayed effects that have come
 * due, through the same `Play2DEffMusic` that queued them, and then moves the fade. Effects are
 * found again by the content path noted beside their source, since a one-shot does not set the
 * source's clip.
 */
#include "core/audio/MusicManage.h"

#include <algorithm>

#include "core/content/AssetUtilU5.h"
#include "platform/content/AudioClip.h"
#include "platform/device/AudioSource.h"

namespace vokri {

using namespace engine;

// Shared by the class, not held per component. An entry at or below 0 has been played and waits
// for its removal.
std::vector<MusicManage::DelayEffMusicInfo> MusicManage::m_listSoundDelay;

void MusicManage::OnCreate() {
    m_audioBgMusic = AddSource("AudioBgMusic");
}

void MusicManage::OnFrame() {
    PlayDueEffects();
    AdvanceFade();
}

Ref<AudioSource> MusicManage::AddSource(std::string name) {
    return SceneObject::Create(std::move(name), GetTransform())->AddComponent<AudioSource>();
}

Ref<AudioClip> MusicManage::GetAudio(const std::string& musicName) {
    return AssetUtilU5::LoadSound(musicName, true);
}

// The fade factor is left as it is, so a track started after a finished fade-out stays silent
// until a fade-in or `SetVolum`.
void MusicManage::PlayBackMusic(const std::string& bgMusic) {
    const Ref<AudioClip> clip = GetAudio(bgMusic);
    if (!clip || !m_audioBgMusic) return;
    m_audioBgMusic->SetLooping(true);
    m_audioBgMusic->SetClip(clip);
    m_audioBgMusic->Stop();
    m_audioBgMusic->Play();
}

void MusicManage::StopBackMusic() {
    if (!m_audioBgMusic) return;
    m_audioBgMusic->Stop();
    m_audioBgMusic->SetClip(nullptr);
}

void MusicManage::PauseBackMusic() {
    if (m_audioBgMusic) m_audioBgMusic->Pause();
}

void MusicManage::ResumeBackMusic() {
    if (m_audioBgMusic) m_audioBgMusic->Play();
}

bool MusicManage::IsPlayingBackMusic() const {
    return m_audioBgMusic && m_audioBgMusic->IsPlaying();
}

float MusicManage::GetBgMusicVolum() const {
    return m_audioBgMusic ? m_audioBgMusic->Volume() : 0;
}

void MusicManage::ChangeBgMusicVolum(float volum) {
    if (!m_audioBgMusic) return;
    m_fBgMusicVolum = volum;
    // The factors are kept apart so that a fade can return to the set volume: 0.8 at half fade
    // sounds at 0.4, and at 0.8 again once the factor is 1.
    m_audioBgMusic->SetVolume(m_fBgMusicFade * volum);
}

void MusicManage::BackMusicFadeOut(float fFadeTime) {
    StartFade(Fade::Out, fFadeTime);
}

void MusicManage::BackMusicFadeIn(float fFadeTime) {
    StartFade(Fade::In, fFadeTime);
}

// Sets the factor to the end opposite the goal, whatever it was, so a new fade replaces a running
// one. With no time to spend, the factor jumps to the goal.
void MusicManage::StartFade(Fade direction, float seconds) {
    const float goal = direction == Fade::In ? 1 : 0;
    if (seconds > 0) {
        m_fBgMusicFadeSpeed = 1 / seconds;
        m_iBgMusicFadeType = direction;
        m_fBgMusicFade = 1 - goal;
    } else {
        m_iBgMusicFadeType = Fade::None;
        m_fBgMusicFade = goal;
    }
    // Passes the stored volume back in, only to apply the new factor at once.
    ChangeBgMusicVolum(m_fBgMusicVolum);
}

void MusicManage::AdvanceFade() {
    if (m_iBgMusicFadeType == Fade::None) return;
    // The direction's value is the sign of the step. A fade-out over 2 seconds has speed 0.5, so a
    // frame of 0.1 seconds takes the factor from 1 to 0.95.
    const float factor = m_fBgMusicFade + Time::Delta() * m_fBgMusicFadeSpeed * static_cast<int>(m_iBgMusicFadeType);
    m_fBgMusicFade = Clamp01(factor);
    // Clamping changes the factor only once it has passed 0 or 1, and that marks the end. Landing
    // exactly on the end leaves the fade on until a later step passes it.
    if (m_fBgMusicFade != factor) m_iBgMusicFadeType = Fade::None;
    ChangeBgMusicVolum(m_fBgMusicVolum);
}

void MusicManage::SetVolum(float fSoundVolum, float fBgMusicVolum) {
    m_iBgMusicFadeType = Fade::None;
    // Must come before the background volume is applied, or the old fade factor would still scale
    // it.
    m_fBgMusicFade = 1;
    Change2DEffMusicVolum(fSoundVolum);
    ChangeBgMusicVolum(fBgMusicVolum);
}

void MusicManage::Play2DEffMusic(const std::string& strSoundPath, bool bLoop, float fDelayTime) {
    // The clip is not looked up yet, so a missing one is logged only when the delay is over.
    if (fDelayTime > 0) return m_listSoundDelay.push_back({fDelayTime, strSoundPath, bLoop});

    const Ref<AudioClip> clip = GetAudio(strSoundPath);
    if (!clip) return Log::Error("Play2DEffMusic not find sound = " + strSoundPath);

    AudioSourceInfo& info = GetFreeSoundAudio(bLoop, strSoundPath);
    info.audioSource->SetLooping(bLoop);
    if (bLoop) {
        info.audioSource->SetClip(clip);
        info.audioSource->Play();
    } else {
        info.audioSource->PlayOnce(clip);
    }
    // Overwrites the path of the source's earlier sound. Stopping and querying by path depend on
    // it.
    info.strSoudPath = strSoundPath;
}

void MusicManage::PlayDueEffects() {
    // Removes what the previous frame played, before the countdown could play it again. With
    // frames of 0.02 seconds, a delay of 0.05 runs 0.03, 0.01, -0.01: it plays in the third frame
    // and leaves the list in the fourth.
    std::erase_if(m_listSoundDelay, [](const DelayEffMusicInfo& effect) { return effect.fDelayTime <= 0; });
    for (size_t i = 0; i < m_listSoundDelay.size(); ++i) {
        if ((m_listSoundDelay[i].fDelayTime -= Time::Delta()) > 0) continue;
        // A copy, so that the call does not depend on the list's storage. It passes no delay and
        // therefore plays at once.
        const DelayEffMusicInfo due = m_listSoundDelay[i];
        Play2DEffMusic(due.strSoudPath, due.bLoop);
    }
}

AudioSourceInfo& MusicManage::GetFreeSoundAudio(bool bNeedLoop, const std::string& audiopath) {
    for (AudioSourceInfo& info : m_listSoundAudios) {
        // A loop may take any idle source. A one-shot with an empty path finds none suitable and
        // gets a new one.
        const bool suits = bNeedLoop || (!audiopath.empty() && !info.audioSource->IsLooping());
        if (suits && !info.audioSource->IsPlaying()) return info;
    }
    const Ref<AudioSource> source = AddSource("AudioSound" + std::to_string(m_listSoundAudios.size()));
    // A new source has to be given the current effect volume, because `Change2DEffMusicVolum`
    // reaches only the sources that exist when it is called.
    source->SetVolume(m_f2dEffVolum);
    return m_listSoundAudios.emplace_back(AudioSourceInfo{source});
}

void MusicManage::Stop2DEffMusic(const std::string& strSoundPath) {
    if (strSoundPath.empty()) return;
    std::erase_if(m_listSoundDelay,
                  [&](const DelayEffMusicInfo& effect) { return effect.strSoudPath == strSoundPath; });
    for (const AudioSourceInfo& info : m_listSoundAudios)
        if (info.strSoudPath == strSoundPath && info.audioSource->IsPlaying()) info.audioSource->Stop();
}

bool MusicManage::Is2DEffMusicPlaying(const std::string& strSoundPath) const {
    return !strSoundPath.empty() && std::ranges::any_of(m_listSoundAudios, [&](const AudioSourceInfo& info) {
        return info.strSoudPath == strSoundPath && info.audioSource->IsPlaying();
    });
}

void MusicManage::Stop2DEffMusicAll() {
    for (AudioSourceInfo& info : m_listSoundAudios) {
        if (info.audioSource->IsPlaying()) {
            info.audioSource->Stop();
            info.audioSource->SetClip(nullptr);
        }
        info.strSoudPath.clear();
    }
}

void MusicManage::Change2DEffMusicVolum(float volum) {
    for (const AudioSourceInfo& info : m_listSoundAudios) info.audioSource->SetVolume(volum);
    m_f2dEffVolum = volum;
}

}  // namespace vokri
