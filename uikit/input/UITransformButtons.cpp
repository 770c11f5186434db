/*
 * Supplies the arithmetic by which buttons scale, move or turn their target. The resting value has
 * to be remembered before the first tween, since each goal is computed from it or falls back to
 * it, not from where the target currently is. Repeated presses therefore do not add up.
 */
#include "uikit/input/UITransformButtons.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIButtonScale::RememberRest(const Transform& target) {
    mScale = target.LocalScale();
}

Ref<UITweenScale> UIButtonScale::BeginTween(const Ref<SceneObject>& target, std::optional<Vector3> effect) {
    // A resting scale of 2 with an effect of 1.15 aims at 2.3; without an effect the factor is 1.
    return UITweenScale::Begin(target, duration, mScale * effect.value_or(Vector3(1)));
}

void UIButtonScale::SnapToRest(UITweenScale& tween) {
    // With both ends equal, interpolating between them yields the resting value at any point.
    tween.from = tween.to = mScale;
    tween.setValue(mScale);
}

void UIButtonOffset::RememberRest(const Transform& target) {
    mPos = target.LocalPosition();
}

Ref<UITweenPosition> UIButtonOffset::BeginTween(const Ref<SceneObject>& target, std::optional<Vector3> effect) {
    return UITweenPosition::Begin(target, duration, mPos + effect.value_or(Vector3(0)));
}

void UIButtonOffset::SnapToRest(UITweenPosition& tween) {
    tween.from = tween.to = mPos;
    tween.setValue(mPos);
}

void UIButtonRotation::Describe(Type<UIButtonRotation>& type) {
    type.Base<UITransformButton>().Field("quaternionLerp", &UIButtonRotation::quaternionLerp);
}

void UIButtonRotation::RememberRest(const Transform& target) {
    mRot = target.LocalRotation();
    mEulerAngles = target.LocalEulerAngles();
}

Ref<UITweenRotation> UIButtonRotation::BeginTween(const Ref<SceneObject>& target, std::optional<Vector3> effect) {
    if (quaternionLerp) return UITweenRotation::Begin(target, duration, effect ? mRot * Euler(*effect) : mRot, false);
    // These angles are absolute: at rest at 30 degrees, an effect of 10 aims at 10, where the
    // branch above would turn on to 40.
    return UITweenRotation::Begin(target, duration, effect.value_or(mEulerAngles), false);
}

void UIButtonRotation::SnapToRest(UITweenRotation& tween) {
    tween.from = tween.to = mEulerAngles;
    tween.setValue(quaternionLerp ? mRot : Euler(mEulerAngles));
}

}  // namespace vokri::DudoDod::UIWidgetKit
