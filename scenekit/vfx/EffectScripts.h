#pragma once

#include "platform/render/Camera.h"

namespace vokri::engine {
class Material;
class Renderer;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Blurs the picture of a camera that draws into a texture. For one that draws to the screen it draws nothing.
class BlurDemo : public engine::Component, public engine::ImageEffect {
public:
    static void Describe(engine::Type<BlurDemo>& type);

    /// Whether the camera has a target texture.
    bool InitRT() const;
    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> blurMat;
    float offset = 0;
    int times = 3;  ///< One less than the passes at the reduced size.
    bool useBlur = false;
};

/// Chooses the depth textures of the camera on its object.
class CameraDepthTextureMode : public engine::Component {
public:
    static void Describe(engine::Type<CameraDepthTextureMode>& type);

    void SetCameraDepthTextureMode();

    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;

protected:
    void OnCreate() override { SetCameraDepthTextureMode(); }
};

/// Keeps its object at a fixed offset, in the world, from a target.
class FollowTarget : public engine::Component {
public:
    static void Describe(engine::Type<FollowTarget>& type);

    Ref<engine::Transform> target;
    Vector3 offV3;

protected:
    void OnCreate() override { mTrans = GetTransform(); }
    void OnLateFrame() override;

private:
    Ref<engine::Transform> mTrans;
};

/// Scales the trails of an effect on request. Its particle systems are `VFXParticleScaler`'s business.
class ParticleScaler : public engine::Component {
public:
    static void Describe(engine::Type<ParticleScaler>& type);

    /// Multiplies both widths of every active trail in the subtree.
    void ScaleTrailRenderers(float scaleFactor);
    // These do nothing, but game logic calls them.
    void ScaleShurikenSystems(float /*scaleFactor*/) {}
    void ScaleLegacySystems(float /*scaleFactor*/) {}

    // For game logic only.
    float particleScale = 1;
    bool alsoScaleGameobject = true;
    float prevScale = 0;  ///< `particleScale` at the first frame.

protected:
    void OnFirstFrame() override { prevScale = particleScale; }
};

/// Scrolls the main texture of its renderer's own material in scaled time. The renderer is required.
class UVScroller : public engine::Component {
public:
    static void Describe(engine::Type<UVScroller>& type);

    float scrollStartX = 0, scrollStartY = 0;
    float scrollSpeed_X = 0.5f, scrollSpeed_Y = 0.5f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float startTime = 0;
    Ref<engine::Renderer> m_renderer;
};

}  // namespace vokri::GameBase::GameTools
