#pragma once

#include "scenekit/tween/Tweener.h"

namespace vokri::DudoDod {

/// A tween of one `value` between `from` and `to`. A subclass says how the value is read and written.
/// The blend follows an ease that overshoots; override `OnUpdate` for a value that must not.
template <class Value, std::derived_from<Tweener> Parent = Tweener>
class RangeTween : public Parent {
public:
    static void Describe(engine::Type<RangeTween>& type) {
        type.template Base<Parent>().Field("from", &RangeTween::from).Field("to", &RangeTween::to);
    }

    virtual Value value() = 0;
    virtual void setValue(Value value) = 0;

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    Value from;
    Value to;

protected:
    explicit RangeTween(Value initial) : from(initial), to(initial) {}

    /// Readies a `T` to run from its current value to `target`.
    template <class T>
    static Ref<T> Aim(const Ref<engine::SceneObject>& go, float duration, Value target, float delay = 0) {
        const Ref<T> tween = Tweener::Begin<T>(go, duration, delay);
        tween->from = tween->value();
        tween->to = target;
        return tween;
    }

    /// The same, and plays it.
    template <class T>
    static Ref<T> Launch(const Ref<engine::SceneObject>& go, float duration, Value target, float delay = 0) {
        const Ref<T> tween = Aim<T>(go, duration, target, delay);
        tween->PlayForward();
        return tween;
    }

    void OnUpdate(float factor, bool /*isFinished*/) override { setValue(from * (1 - factor) + to * factor); }
};

}  // namespace vokri::DudoDod
