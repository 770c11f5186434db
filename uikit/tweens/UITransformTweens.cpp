/*
 * Gives the position, rotation and scale tweens their factories, each of which gets or sets up the
 * tween on the object and aims it at the end value. Position and vector scale leave the start to
 * Launch, while rotation calls PlayForward itself once it is aimed.
 */
#include "uikit/tweens/UITransformTweens.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

Ref<UITweenPosition> UITweenPosition::Begin(const Ref<SceneObject>& go, float duration, Vector3 pos) {
    return Launch<UITweenPosition>(go, duration, pos);
}

Ref<UITweenRotation> UITweenRotation::Begin(const Ref<SceneObject>& go, float duration, Vector3 eulerAngles,
                                            bool quaternionLerp) {
    const Ref<UITweenRotation> tween = Tweener::Begin<UITweenRotation>(go, duration);
    tween->Aim(eulerAngles, quaternionLerp);
    tween->PlayForward();
    return tween;
}

Ref<UITweenRotation> UITweenRotation::Begin(const Ref<SceneObject>& go, float duration, Quaternion rot,
                                            bool quaternionLerp) {
    // Converted to Euler angles, so that both overloads share one path.
    return Begin(go, duration, EulerAnglesOf(rot), quaternionLerp);
}

Ref<UITweenScale> UITweenScale::Begin(const Ref<SceneObject>& go, float duration, Vector3 scale) {
    return Launch<UITweenScale>(go, duration, scale);
}

Ref<UITweenScale> UITweenScale::Begin(const Ref<SceneObject>& go, float duration, float uniformScale) {
    // The one number goes to all three axes: 2 becomes (2, 2, 2).
    const Ref<UITweenScale> tween = Aim<UITweenScale>(go, duration, Vector3(uniformScale));
    tween->FinishIfInstant();
    return tween;
}

}  // namespace vokri::DudoDod::UIWidgetKit
