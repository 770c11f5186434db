#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Texture2D;
}  // namespace vokri::engine

namespace vokri::Common::Util {

/// Takes one snapshot with the camera on its object, shows it on a mesh in place of a piece of UI, and twists, fades
/// and shrinks it away. The capture uses up the camera's target texture, so it works once.
class CamCapture : public engine::Component {
public:
    /// Gets `hiddenUI` and nothing.
    using Callback = Delegate<void(const Ref<engine::Entity>&, const Ref<engine::Entity>&)>;

    static void Describe(engine::Type<CamCapture>& type);

    /// Without `showCapture` nothing is animated, and `callback` is never called.
    void DoCaptureAndRotateScale(Callback callback);

    /// The snapshot goes into its mesh renderer's shared material. The animation ends below a local x scale of 10.
    Ref<engine::SceneObject> showCapture;
    Ref<engine::SceneObject> hiddenUI;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // The captured rectangle on a reference screen, and as fractions of any picture: the whole of it.
    static constexpr float screenWidth = 837, screenHeight = 524;
    static constexpr float fromX = 0, fromY = 0, captureWidth = 837, captureHeight = 524;
    static constexpr float fromXRate = fromX / screenWidth, captureWidthRate = captureWidth / screenWidth;
    static constexpr float fromYRate = fromY / screenHeight, captureHeightRate = captureHeight / screenHeight;
    // Changes per second.
    static constexpr float scaleSpeed = -0.1f, alphaSpeed = -1, twistSpeed = -10;

    Ref<engine::Material> SnapshotMaterial() const;
    void ShowSnapshot(const Ref<engine::RenderTexture>& picture);
    void Animate();
    void Finish();

    Ref<engine::Camera> shotCamera;
    Callback callback;
    bool startRotate = false;
    Ref<engine::MeshRenderer> mr;
    float scale = 1;  ///< Applied anew in every frame.
    float twist = 0;
    float alpha = 1;
    Ref<engine::RenderTexture> rt;
    bool m_madeTarget = false;  ///< The camera had none, so `rt` is this component's own.
    Ref<engine::Texture2D> m_snapshot;
};

}  // namespace vokri::Common::Util
