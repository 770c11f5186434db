/*
 * Produces a flat mirror's picture in two halves. `TriskMirror` puts its camera at the viewer's
 * reflected position; `TriskMirrorPlane` takes its own camera's position as the eye and fits the
 * view and projection matrices to the mirror's rectangle. When both are on one object, the
 * camera's transform is the link between them. Each finds its camera and transforms in the first
 * frame and skips any frame in which one of them is empty.
 */
#include "scenekit/camera/TriskMirror.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {

using namespace engine;

void TriskMirror::Describe(Type<TriskMirror>& type) {
    type.Base<Component>()
        .Field("mirrorPlane", &TriskMirror::mirrorPlane)
        .Field("mainCamera", &TriskMirror::mainCamera);
}

void TriskMirror::OnFirstFrame() {
    mirrorCamera = GetComponent<Camera>();
    mTransMainCamera = mainCamera->GetTransform();
    mTransMirrorCamera = mirrorCamera->GetTransform();
}

void TriskMirror::OnFrame() {
    if (!mirrorPlane || !mainCamera || !mirrorCamera || !mTransMainCamera || !mTransMirrorCamera) return;
    const Ref<Transform> mirror = mirrorPlane->GetTransform();
    // In the mirror's space the surface is y = 0, so changing the sign of y reflects the point:
    // (1, 3, 2) becomes (1, -3, 2).
    const Vector3 eye = mirror->InverseTransformPoint(mTransMainCamera->Position());
    mTransMirrorCamera->SetPosition(mirror->TransformPoint({eye.x, -eye.y, eye.z}));
}

/// The mirror's rectangle as the eye sees it.
struct TriskMirrorPlane::Window {
    Vector3 va, vb, vc;  ///< From the eye to the left-bottom, right-bottom and left-top corners.
    Vector3 vr, vu, vn;  ///< Right, up, and towards the eye; of length 1.
};

void TriskMirrorPlane::Describe(Type<TriskMirrorPlane>& type) {
    type.Base<Component>()
        .Field("mirrorPlane", &TriskMirrorPlane::mirrorPlane)
        .Field("estimateViewFrustum", &TriskMirrorPlane::estimateViewFrustum)
        .Field("setNearClipPlane", &TriskMirrorPlane::setNearClipPlane)
        .Field("nearClipDistanceOffset", &TriskMirrorPlane::nearClipDistanceOffset)
        .Field("vecLeftBottom", &TriskMirrorPlane::vecLeftBottom)
        .Field("vecRightBottom", &TriskMirrorPlane::vecRightBottom)
        .Field("vecLeftTop", &TriskMirrorPlane::vecLeftTop);
}

void TriskMirrorPlane::OnFirstFrame() {
    mirrorCamera = GetComponent<Camera>();
    mTransMirrorCamera = mirrorCamera->GetTransform();
    mTransMirrorPanel = mirrorPlane->GetTransform();
}

TriskMirrorPlane::Window TriskMirrorPlane::WindowFrom(Vector3 eye) const {
    Vector3 va = mTransMirrorPanel->TransformPoint(vecLeftBottom) - eye;
    Vector3 vb = mTransMirrorPanel->TransformPoint(vecRightBottom) - eye;
    Vector3 vc = mTransMirrorPanel->TransformPoint(vecLeftTop) - eye;
    // The sign tells the side. With the default corners and an unturned mirror at the origin, an
    // eye at y = 2 gives -200 and one at y = -2 gives 200. `vb` has to move before the swap,
    // because it needs the old `va` and `vc`.
    if (glm::dot(glm::cross(va, vc), vb) > 0) {
        // Seen from behind, the top edge becomes the bottom one.
        vb += vc - va;
        std::swap(va, vc);
    }
    const Vector3 vr = Normalized(vb - va), vu = Normalized(vc - va);
    return {va, vb, vc, vr, vu, Normalized(-glm::cross(vr, vu))};
}

void TriskMirrorPlane::OnFrame() {
    if (!mirrorPlane || !mirrorCamera || !mTransMirrorCamera || !mTransMirrorPanel) return;
    Camera& camera = *mirrorCamera;
    const Vector3 eye = mTransMirrorCamera->Position();
    const Window window = WindowFrom(eye);
    const auto& [va, vb, vc, vr, vu, vn] = window;

    // `vn` points to the eye and `va` away from it, hence the minus. An eye 2 above the middle of
    // the default mirror gets distance 2, near 1.99 and a scale of 0.995, so the left and right
    // edges are -4.975 and 4.975.
    const float distance = -glm::dot(va, vn);
    const float near = setNearClipPlane ? distance + nearClipDistanceOffset : camera.nearClip;
    // Leaves before the division and before the camera is changed. At distance 0.005 the default
    // offset would give a near distance of -0.005.
    if (distance <= 0 || near <= 0) return;

    const float toNearPlane = near / distance;
    camera.nearClip = near;
    camera.SetProjection(glm::frustumRH_NO(glm::dot(vr, va) * toNearPlane, glm::dot(vr, vb) * toNearPlane,
                                           glm::dot(vu, va) * toNearPlane, glm::dot(vu, vc) * toNearPlane, near,
                                           camera.farClip));
    // The transpose makes the three axes the rows, which inverts the rotation. The translation
    // applies first and brings the eye to the origin.
    camera.SetWorldToCamera(glm::translate(Matrix4(glm::transpose(glm::mat3(vr, vu, vn))), -eye));
    if (estimateViewFrustum) AimAt(window);
}

void TriskMirrorPlane::AimAt(const Window& window) {
    // `vb` and `vc` are opposite corners, so their mean is the middle of the rectangle.
    mTransMirrorCamera->SetRotation(LookRotation((window.vb + window.vc) * 0.5f, window.vu));
    const float sides = glm::distance(window.va, window.vb) + glm::distance(window.va, window.vc);
    // An estimate from both side lengths against the distance to one corner: 20 / 7.35 gives about
    // 70 degrees. An aspect below 1 enlarges it, so 0.5 doubles it.
    const float degrees = std::atan(sides / glm::length(window.va)) * kRadToDeg;
    mirrorCamera->fieldOfView = degrees / std::min(mirrorCamera->Aspect(), 1.0f);
}

}  // namespace vokri::DudoDod
