#pragma once

#include "scenekit/tween/TransformTweens.h"

// The transform tweens under the UI kit's names. Each `Begin` starts a single run from the current value.

namespace vokri::DudoDod::UIWidgetKit {

/// Tweens the local position.
class UITweenPosition : public TweenPosition {
public:
    static Ref<UITweenPosition> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 pos);
};

/// Tweens the local rotation. Unlike its base, both factories play.
class UITweenRotation : public TweenRotation {
public:
    static Ref<UITweenRotation> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 eulerAngles,
                                      bool quaternionLerp);
    static Ref<UITweenRotation> Begin(const Ref<engine::SceneObject>& go, float duration, Quaternion rot,
                                      bool quaternionLerp);
};

/// Tweens the local scale.
class UITweenScale : public TweenScale {
public:
    static Ref<UITweenScale> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 scale);
    /// Does not play, like the factory of its base.
    static Ref<UITweenScale> Begin(const Ref<engine::SceneObject>& go, float duration, float uniformScale);
};

}  // namespace vokri::DudoDod::UIWidgetKit
