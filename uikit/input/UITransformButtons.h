#pragma once

#include "platform/scene/CachedComponent.h"
#include "uikit/input/UIButton.h"
#include "uikit/tweens/UITransformTweens.h"

namespace vokri::DudoDod::UIWidgetKit {

/// What the buttons that scale, move and turn their target share. The target's resting value is read at creation;
/// each hover or press tweens from wherever the target is, and disabling the button snaps it back.
template <class Tween>
class UITransformButton : public UIButton {
public:
    static void Describe(engine::Type<UITransformButton>& type) {
        type.template Base<UIButton>()
            .Field("ease", &UITransformButton::ease)
            .Field("hover", &UITransformButton::hover)
            .Field("pressed", &UITransformButton::pressed)
            .Field("duration", &UITransformButton::duration);
    }

    /// The target's tween; empty until there is one.
    Ref<Tween> tweener() { return tweenTarget ? engine::CachedComponent(*tweenTarget, mTweener) : mTweener; }

    void OnStart() override {}
    void OnHover(const Ref<engine::SceneObject>& go, bool isOver) override {
        UIButton::OnHover(go, isOver);
        React();
    }
    void OnPress(const Ref<engine::SceneObject>& go, bool isPressed) override {
        UIButton::OnPress(go, isPressed);
        React();
    }

    EaseType ease = EaseType::InOutQuad;
    Vector3 hover;
    Vector3 pressed;
    float duration;

protected:
    UITransformButton(Vector3 hover, Vector3 pressed, float duration)
        : hover(hover), pressed(pressed), duration(duration) {}

    virtual void RememberRest(const engine::Transform& target) = 0;
    /// `effect` is `pressed`, `hover`, or nothing for the way back to rest.
    virtual Ref<Tween> BeginTween(const Ref<engine::SceneObject>& target, std::optional<Vector3> effect) = 0;
    /// Puts the target and both ends of the tween at rest.
    virtual void SnapToRest(Tween& tween) = 0;

    void OnCreate() override {
        UIButton::OnCreate();
        RememberRest(*tweenTarget);
    }
    void OnDisable() override {
        UIButton::OnDisable();
        if (!IsInUse() || !tweener()) return;
        SnapToRest(*mTweener);
        mTweener->Stop();
    }

private:
    void React() {
        if (!IsEnabled() || !tweenTarget) return;
        std::optional<Vector3> effect;
        if (isPressed() || isOver()) effect = isPressed() ? pressed : hover;
        mTweener = BeginTween(tweenTarget->Object(), effect);
        mTweener->easeType = ease;
    }

    Ref<Tween> mTweener;
};

/// Multiplies its target's resting scale by `hover` or `pressed`.
class UIButtonScale : public UITransformButton<UITweenScale> {
public:
    UIButtonScale() : UITransformButton(Vector3(1), Vector3(1.15f), 0.1f) {}

    /// Replaces the resting scale.
    void SetSrcScale(Vector3 sc) { mScale = sc; }

private:
    void RememberRest(const engine::Transform& target) override;
    Ref<UITweenScale> BeginTween(const Ref<engine::SceneObject>& target, std::optional<Vector3> effect) override;
    void SnapToRest(UITweenScale& tween) override;

    Vector3 mScale{0};
};

/// Adds `hover` or `pressed` to its target's resting position.
class UIButtonOffset : public UITransformButton<UITweenPosition> {
public:
    UIButtonOffset() : UITransformButton(Vector3(0), Vector3(0), 0.2f) {}

private:
    void RememberRest(const engine::Transform& target) override;
    Ref<UITweenPosition> BeginTween(const Ref<engine::SceneObject>& target, std::optional<Vector3> effect) override;
    void SnapToRest(UITweenPosition& tween) override;

    Vector3 mPos{0};
};

/// Turns its target to the Euler angles `hover` or `pressed`.
class UIButtonRotation : public UITransformButton<UITweenRotation> {
public:
    UIButtonRotation() : UITransformButton(Vector3(0), Vector3(0), 0.2f) {}

    static void Describe(engine::Type<UIButtonRotation>& type);

    /// Makes the angles a turn from the resting rotation, about the target's own axes.
    bool quaternionLerp = false;

private:
    void RememberRest(const engine::Transform& target) override;
    Ref<UITweenRotation> BeginTween(const Ref<engine::SceneObject>& target, std::optional<Vector3> effect) override;
    void SnapToRest(UITweenRotation& tween) override;

    Quaternion mRot{0, 0, 0, 0};
    Vector3 mEulerAngles{0};
};

}  // namespace vokri::DudoDod::UIWidgetKit
