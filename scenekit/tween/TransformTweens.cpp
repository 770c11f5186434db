/*
 * Gives the tween base classes concrete values to drive: an object's local position, rotation and
 * scale, and the world's time scale. Each Begin readies the component through Tweener, takes the
 * current value as the start and the argument as the end, and then either plays or only calls
 * FinishIfInstant. From there OnUpdate turns each blend factor into a value and writes it through
 * the setters here.
 */
#include "scenekit/tween/TransformTweens.h"

#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

Ref<TweenPosition> TweenPosition::Begin(const Ref<SceneObject>& go, float duration, Vector3 pos) {
    return Launch<TweenPosition>(go, duration, pos);
}

Vector3 TweenPosition::value() {
    return cacheTransform()->LocalPosition();
}

void TweenPosition::setValue(Vector3 value) {
    cacheTransform()->SetLocalPosition(value);
}

void TweenRotation::Describe(Type<TweenRotation>& type) {
    type.Base<Tweener>()
        .Field("from", &TweenRotation::from)
        .Field("to", &TweenRotation::to)
        .Field("quaternionLerp", &TweenRotation::quaternionLerp);
}

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& go, float duration, Vector3 eulerAngles,
                                        bool quaternionLerp) {
    const Ref<TweenRotation> tween = Tweener::Begin<TweenRotation>(go, duration);
    tween->Aim(eulerAngles, quaternionLerp);
    tween->PlayForward();
    return tween;
}

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& go, float duration, Quaternion rot,
                                        bool quaternionLerp) {
    const Ref<TweenRotation> tween = Tweener::Begin<TweenRotation>(go, duration);
    // The target must be stored before FinishIfInstant, which writes the end value at once when
    // the duration is 0.
    tween->Aim(EulerAnglesOf(rot), quaternionLerp);
    tween->FinishIfInstant();
    return tween;
}

Quaternion TweenRotation::rotation() const {
    return cacheTransform()->LocalRotation();
}

void TweenRotation::setRotation(Quaternion rotation) {
    cacheTransform()->SetLocalRotation(rotation);
}

Vector3 TweenRotation::eulerAngles() const {
    return cacheTransform()->LocalEulerAngles();
}

void TweenRotation::setEulerAngles(Vector3 degrees) {
    cacheTransform()->SetLocalEulerAngles(degrees);
}

void TweenRotation::Aim(Vector3 target, bool shortestArc) {
    from = eulerAngles();
    to = target;
    quaternionLerp = shortestArc;
}

void TweenRotation::OnUpdate(float factor, bool) {
    // From 10 to 350 degrees about one axis, blending the angles sweeps 340 degrees and stands at
    // 180 halfway; Slerp turns 20 degrees the other way and stands at 0.
    setRotation(quaternionLerp ? Slerp(Euler(from), Euler(to), factor) : Euler(Lerp(from, to, factor)));
}

void TweenScale::Describe(Type<TweenScale>& type) {
    type.Base<RangeTween>()
        .Field("mUniformScale", &TweenScale::mUniformScale)
        .Field("mUniformFrom", &TweenScale::mUniformFrom)
        .Field("mUniformTo", &TweenScale::mUniformTo);
}

Ref<TweenScale> TweenScale::Begin(const Ref<SceneObject>& go, float duration, Vector3 scale) {
    return Launch<TweenScale>(go, duration, scale);
}

Ref<TweenScale> TweenScale::Begin(const Ref<SceneObject>& go, float duration, float uniformScale) {
    const Ref<TweenScale> tween = Aim<TweenScale>(go, duration, Vector3(uniformScale));
    tween->FinishIfInstant();
    return tween;
}

Vector3 TweenScale::value() {
    return cacheTransform()->LocalScale();
}

void TweenScale::setValue(Vector3 value) {
    cacheTransform()->SetLocalScale(value);
}

void TweenScale::setUniform(bool uniform) {
    // Without this return, switching off a mode that is already off would overwrite both ends with
    // the uniform values.
    if (uniform == mUniformScale) return;
    mUniformScale = uniform;
    if (uniform) {
        // An end of (2, 2, 2) is taken over as 2, while (1, 2, 1) leaves the uniform value as it
        // was. Such an uneven end lasts only until the mode is switched off.
        if (from == Vector3(from.x)) mUniformFrom = from.x;
        if (to == Vector3(to.x)) mUniformTo = to.x;
    } else {
        from = Vector3(mUniformFrom);
        to = Vector3(mUniformTo);
    }
}

void TweenScale::setUniformFrom(float scale) {
    mUniformFrom = scale;
    from = Vector3(scale);
}

void TweenScale::setUniformTo(float scale) {
    mUniformTo = scale;
    to = Vector3(scale);
}

Ref<TweenTimeScale> TweenTimeScale::Begin(const Ref<SceneObject>& go, float duration, float scale) {
    const Ref<TweenTimeScale> tween = Aim<TweenTimeScale>(go, duration, scale);
    // Prepare sets this only on a component it adds, so an existing one may have it off. In scaled
    // time a scale of 0 gives steps of no length, and the tween could not leave it.
    tween->ignoreTimeScale = true;
    tween->PlayForward();
    return tween;
}

float TweenTimeScale::value() {
    return Time::Scale();
}

void TweenTimeScale::setValue(float value) {
    Time::SetScale(value);
}

void TweenTimeScale::OnCreate() {
    RangeTween::OnCreate();
    // Comes after the base call so that this value has the last word.
    ignoreTimeScale = true;
}

}  // namespace vokri::DudoDod
