#pragma once

#include "platform/ui/canvas/RectTransform.h"

namespace vokri::DudoDod {

using engine::RotationOrder;

/// The less common corners of a transform, for tools and game logic.
namespace TransformExtension {

RotationOrder GetRotationOrder(const Ref<engine::Transform>& transform);
/// Does not turn the object.
void SetRotationOrder(const Ref<engine::Transform>& transform, RotationOrder rotationOrder);

Vector3 GetLocalEulerAngles(const Ref<engine::Transform>& transform, RotationOrder order);
void SetLocalEulerAngles(const Ref<engine::Transform>& transform, Vector3 euler, RotationOrder order);

/// Marks the transform and its descendants as changed, as a new scale does.
void SendTransformChangedScale(const Ref<engine::Transform>& transform);

}  // namespace TransformExtension

/// The same for a rectangle.
namespace RectTransformExtension {

/// The layout controller that sets some of the rectangle's values, if any.
Ref<engine::Component> GetDrivenByObject(const Ref<engine::RectTransform>& driven);
engine::DrivenValues GetDrivenProperties(const Ref<engine::RectTransform>& driven);
/// Has that controller set them again in the next layout pass.
void SendReapplyDrivenProperties(const Ref<engine::RectTransform>& driven);

Rect GetRectInParentSpace(const Ref<engine::RectTransform>& rectTransform);

}  // namespace RectTransformExtension
}  // namespace vokri::DudoDod
