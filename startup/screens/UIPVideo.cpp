/*
 * Prepares a video, shows it on a raw image through a render texture and tells its owner through
 * three delegates. Prepare starts the player and a timer that OnFrame advances. The player's
 * prepared event ends the wait, creates the texture in the video's size and plays if asked to. A
 * player error and a wait that runs out both reach onVideoException.
 */
#include "startup/screens/UIPVideo.h"

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/device/VideoPlayer.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/Time.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/layout/Fitters.h"
#include "startup/screens/ScreenParts.h"

namespace vokri {

using namespace engine;

void UIPVideo::Describe(Type<UIPVideo>& type) {
    type.Base<Component>()
        .Field("pRawImage", &UIPVideo::pRawImage)
        .Field("pVideoPlayer", &UIPVideo::pVideoPlayer)
        .Field("pAspectRatioFitter", &UIPVideo::pAspectRatioFitter)
        .Field("fPrepareOutTime", &UIPVideo::fPrepareOutTime)
        .Field("bAutoPlayAfterPrepare", &UIPVideo::bAutoPlayAfterPrepare)
        .Field("iDepthBuffer", &UIPVideo::iDepthBuffer)
        .Field("iRenderTextureFormat", &UIPVideo::iRenderTextureFormat);
}

void UIPVideo::OnCreate() {
    // The image stays off until OnPrepared has a texture for it.
    pRawImage->SetEnabled(false);
    pVideoPlayer->prepared.Add(BindWeak(this, &UIPVideo::OnPrepared));
    pVideoPlayer->started.Add(BindWeak(this, &UIPVideo::OnStarted));
    pVideoPlayer->failed.Add(BindWeak(this, &UIPVideo::OnFailed));
}

void UIPVideo::PrepareAndPlay(std::string url) {
    bAutoPlayAfterPrepare = true;
    Prepare(std::move(url));
}

void UIPVideo::PrepareAndPlay() {
    bAutoPlayAfterPrepare = true;
    Prepare();
}

void UIPVideo::Prepare(std::string url) {
    pVideoPlayer->SetUrl(std::move(url));
    Prepare();
}

void UIPVideo::Prepare() {
    pVideoPlayer->Prepare();
    m_bPreparing = true;
    m_fPrepareCurTime = 0;
}

void UIPVideo::Play() {
    m_bPlayStarted = true;
    pVideoPlayer->Play();
}

void UIPVideo::Stop() {
    pVideoPlayer->Stop();
}

void UIPVideo::PrintVideoSize() const {
    Log::Info(fmt::format("Width: {}, Height: {}", pVideoPlayer->Width(), pVideoPlayer->Height()));
}

void UIPVideo::OnFrame() {
    // The last test makes the timeout report itself once. With a limit of 5, a step from 4.99 to
    // 5.01 reports it, and later frames return here until Prepare resets the time.
    if (!m_bPreparing || pVideoPlayer->IsPrepared() || m_fPrepareCurTime >= fPrepareOutTime) return;
    m_fPrepareCurTime += Time::Delta();
    if (m_fPrepareCurTime >= fPrepareOutTime) onVideoException(pVideoPlayer, -1, "视频预热超时");
}

void UIPVideo::OnPrepared() {
    m_bPreparing = false;
    m_fPrepareCurTime = 0;

    const int width = pVideoPlayer->Width();
    const int height = pVideoPlayer->Height();
    // The size is known only once the player is prepared. A second preparation destroys the
    // previous texture here before it creates the new one.
    const Ref<RenderTexture> texture =
        m_pRenderTexture.emplace(RenderTextureDesc{width, height, iDepthBuffer, iRenderTextureFormat}).Get();
    pRawImage->SetTexture(texture);
    pRawImage->SetEnabled(true);
    pVideoPlayer->target = texture;
    // A height of 0 would divide by zero, so the fitter then keeps its ratio. 1920 by 1080 gives
    // about 1.78.
    if (height > 0) pAspectRatioFitter->SetRatio(static_cast<float>(width) / static_cast<float>(height));

    onVideoPrepareComplete(pVideoPlayer);
    // Both are read after the callback, which may have cleared the flag or destroyed the player.
    if (bAutoPlayAfterPrepare && pVideoPlayer) Play();
}

void UIPVideo::OnStarted() {
    onVideoStarted(pVideoPlayer, m_bPlayStarted);
    m_bPlayStarted = false;
}

void UIPVideo::OnFailed(const std::string&) {
    m_bPreparing = false;
    onVideoException(pVideoPlayer, -1, "视频异常");
}

}  // namespace vokri
