/*
 * Converts points between screen and rectangles by casting a ray onto the rectangle's plane.
 * ScreenToLocal and ContainsScreenPoint build on ScreenToWorld and pass its empty result on as a
 * miss. Without a camera, the ray starts at the pixel itself and runs along the forward axis.
 */
#include "platform/ui/canvas/RectUtility.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"

namespace vokri::engine::RectUtility {

std::optional<Vector3> ScreenToWorld(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
    constexpr float kEdgeOn = 1e-5f;
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}, kForward};
    // Near 0 the ray runs along the plane, and the division below would blow up.
    const float facing = glm::dot(ray.direction, rect.Forward());
    if (std::abs(facing) < kEdgeOn) return std::nullopt;

    // The offset to the plane along its normal, divided by how much of it one unit of ray covers:
    // 6 at a facing of 0.5 gives 12.
    const float distance = glm::dot(rect.Position() - ray.origin, rect.Forward()) / facing;
    // An overlay has no viewer for anything to be behind.
    if (camera && distance < 0) return std::nullopt;
    return ray.PointAt(distance);
}

std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
    const std::optional<Vector3> world = ScreenToWorld(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return Vector2(rect.InverseTransformPoint(*world));
}

Vector2 WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera) {
    return camera ? camera->WorldToScreen(worldPoint) : worldPoint;
}

Vector2 CenterOnScreen(const RectTransform& rect) {
    const Ref<Canvas> canvas = Canvas::Above(rect.GetTransform());
    return WorldToScreen(rect.TransformPoint({rect.GetRect().Center(), 0}), canvas ? canvas->EventCamera() : nullptr);
}

bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
    const std::optional<Vector2> local = ScreenToLocal(rect, screenPoint, camera);
    if (!local || !rect.GetRect().Contains(*local)) return false;
    // Through a scale of 0, every point maps to the pivot.
    return rect.TransformVector(kRight) != Vector3(0) && rect.TransformVector(kUp) != Vector3(0);
}

Bounds BoundsIn(const Transform& space, const RectTransform& rect) {
    const RectTransform::Corners corners = rect.WorldCorners();
    // Inverted infinities let the first corner set both limits. All four corners count, because
    // rotation can make any of them the extreme.
    Vector3 min(kInfinity), max(-kInfinity);
    for (const Vector3& corner : corners) {
        const Vector3 point = space.InverseTransformPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace vokri::engine::RectUtility
