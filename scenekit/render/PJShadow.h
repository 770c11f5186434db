#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Camera;
class Projector;
class RenderTexture;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Makes a projector cast the shadows of the layer "Unit". In its first frame it puts a camera at the projector, which
/// from then on draws their silhouettes into the projector material's "_ShadowTex". It owns camera and texture.
class PJShadow : public engine::Component {
public:
    static void Describe(engine::Type<PJShadow>& type);

    /// The texture's size as a fraction of the screen's in the first frame.
    float shadowSize = 1;
    /// The one on this object when none is given.
    Ref<engine::Projector> pj;

protected:
    void OnRestored() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void CreateTexture();
    void SetUpCamera();

    /// Keeps a set-up from running inside another.
    static inline bool isRendering = false;

    Ref<engine::Camera> curCam;
    Ref<engine::RenderTexture> shadowTex;
};

}  // namespace vokri::GameBase::GameTools
