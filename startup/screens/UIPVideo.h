#pragma once

#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace vokri {

namespace engine {
class AspectFitter;
class RawImage;
class VideoPlayer;
}  // namespace engine

/// Plays a video from a URL on a raw image. It must be active before it is asked to prepare.
class UIPVideo : public engine::Component {
public:
    static void Describe(engine::Type<UIPVideo>& type);

    // The forms without a URL take the player's. The first two set `bAutoPlayAfterPrepare`.
    void PrepareAndPlay(std::string url);
    void PrepareAndPlay();
    void Prepare(std::string url);
    void Prepare();

    void Play();
    void Stop();
    void PrintVideoSize() const;

    Ref<engine::RawImage> pRawImage;
    Ref<engine::VideoPlayer> pVideoPlayer;
    Ref<engine::AspectFitter> pAspectRatioFitter;
    float fPrepareOutTime = 5;
    bool bAutoPlayAfterPrepare = true;
    int iDepthBuffer = 0;
    engine::PixelFormat iRenderTextureFormat = engine::PixelFormat::Rgba8;

    Delegate<void(Ref<engine::VideoPlayer>)> onVideoPrepareComplete;
    /// The flag is false for a start that `Play` did not cause, such as that of a loop.
    Delegate<void(Ref<engine::VideoPlayer>, bool bPlayStarted)> onVideoStarted;
    /// With -1, for an error of the player and for a preparation that takes too long.
    Delegate<void(Ref<engine::VideoPlayer>, int iCode, const std::string& strMessage)> onVideoException;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { m_pRenderTexture.reset(); }

private:
    void OnPrepared();
    void OnStarted();
    void OnFailed(const std::string& reason);

    bool m_bPreparing = false;
    float m_fPrepareCurTime = 0;
    bool m_bPlayStarted = true;
    std::optional<engine::ScopedTexture> m_pRenderTexture;
};

}  // namespace vokri
