/*
 * Free functions that give tools access to rotation order, Euler angles, change flags and layout
 * data. They keep no state and do not check their handles, so the caller must pass one that is not
 * empty.
 */
#include "scenekit/tools/TransformExtension.h"

#include "platform/ui/layout/Layout.h"

namespace vokri::DudoDod {
using namespace engine;

RotationOrder TransformExtension::GetRotationOrder(const Ref<Transform>& transform) {
    return transform->rotationOrder;
}

void TransformExtension::SetRotationOrder(const Ref<Transform>& transform, RotationOrder rotationOrder) {
    transform->rotationOrder = rotationOrder;
}

// Uses the order given here, not the one stored on the transform. Angles read in one order must be
// written back with the same order, or the object turns.
Vector3 TransformExtension::GetLocalEulerAngles(const Ref<Transform>& transform, RotationOrder order) {
    return EulerAnglesOf(transform->LocalRotation(), order);
}

void TransformExtension::SetLocalEulerAngles(const Ref<Transform>& transform, Vector3 euler, RotationOrder order) {
    transform->SetLocalRotation(Euler(euler, order));
}

void TransformExtension::SendTransformChangedScale(const Ref<Transform>& transform) {
    // Inactive objects are included, so they carry the mark as well.
    for (const Ref<Transform>& scaled : transform->GetComponentsInChildren<Transform>(Inactive::Include))
        scaled->SetHasChanged(true);
}

Ref<Component> RectTransformExtension::GetDrivenByObject(const Ref<RectTransform>& driven) {
    return driven->Driver();
}

DrivenValues RectTransformExtension::GetDrivenProperties(const Ref<RectTransform>& driven) {
    return driven->Driven();
}

void RectTransformExtension::SendReapplyDrivenProperties(const Ref<RectTransform>& driven) {
    // The request goes to the driver's own rectangle, because the driver sets the values. Without
    // a driver nothing happens.
    if (const Ref<Component> driver = driven->Driver()) MarkForLayout(driver->GetTransform().As<RectTransform>());
}

Rect RectTransformExtension::GetRectInParentSpace(const Ref<RectTransform>& rectTransform) {
    return rectTransform->RectInParent();
}

}  // namespace vokri::DudoDod
