#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Camera;
}  // namespace vokri::engine

namespace vokri::DudoDod {

/// Keeps the camera on its object at the reflection of the viewer's position in a mirror.
class TriskMirror : public engine::Component {
public:
    static void Describe(engine::Type<TriskMirror>& type);

    /// Its local x-z plane is the mirror's surface.
    Ref<engine::SceneObject> mirrorPlane;
    /// Must be set by the first frame.
    Ref<engine::Camera> mainCamera;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<engine::Camera> mirrorCamera;
    Ref<engine::Transform> mTransMainCamera;
    Ref<engine::Transform> mTransMirrorCamera;
};

/// Gives the camera on its object the off-axis projection whose picture is exactly a mirror's rectangle, from either
/// side. While the eye is too close to the mirror's plane for a near distance above 0, the camera is left as it is.
class TriskMirrorPlane : public engine::Component {
public:
    static void Describe(engine::Type<TriskMirrorPlane>& type);

    /// Must be set by the first frame.
    Ref<engine::SceneObject> mirrorPlane;
    /// Also turns the camera to the mirror and widens its field of view to cover it.
    bool estimateViewFrustum = true;
    /// Moves the near plane to the mirror, plus `nearClipDistanceOffset`.
    bool setNearClipPlane = true;
    float nearClipDistanceOffset = -0.01f;
    // Three corners, in the mirror's space.
    Vector3 vecLeftBottom{-5, 0, -5};
    Vector3 vecRightBottom{5, 0, -5};
    Vector3 vecLeftTop{-5, 0, 5};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Window;

    Window WindowFrom(Vector3 eye) const;
    void AimAt(const Window& window);

    Ref<engine::Camera> mirrorCamera;
    Ref<engine::Transform> mTransMirrorCamera;
    Ref<engine::Transform> mTransMirrorPanel;
};

}  // namespace vokri::DudoDod
