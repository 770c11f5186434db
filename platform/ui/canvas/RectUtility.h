#pragma once

#include <optional>

#include "platform/ui/canvas/RectTransform.h"

namespace vokri::engine {

class Camera;

/// Between the screen and rectangles. Screen points are pixels from the lower-left corner. An empty camera stands for
/// an overlay canvas, whose world space is the screen.
namespace RectUtility {

/// The point of the rectangle's plane under a screen point; nothing when the plane is edge-on or behind the viewer.
std::optional<Vector3> ScreenToWorld(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera);
std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera);
Vector2 WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera);
/// Where the middle of the rectangle shows, through the camera of its canvas.
Vector2 CenterOnScreen(const RectTransform& rect);

/// Includes the minimum edges and excludes the maximum ones.
bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera);

/// The box around the rectangle's corners, in the local space of `space`.
Bounds BoundsIn(const Transform& space, const RectTransform& rect);

}  // namespace RectUtility
}  // namespace vokri::engine
