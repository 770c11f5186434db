#pragma once

#include "scenekit/tween/RangeTween.h"

// Each `Begin` starts a single run from the current value, with no delay and no listeners.

namespace vokri::DudoDod {

/// Tweens the local position.
class TweenPosition : public RangeTween<Vector3> {
public:
    TweenPosition() : RangeTween(Vector3(0)) {}

    static Ref<TweenPosition> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 pos);

    Vector3 value() override;
    void setValue(Vector3 value) override;
};

/// Tweens the local rotation between two sets of Euler angles. It never overshoots.
class TweenRotation : public Tweener {
public:
    static void Describe(engine::Type<TweenRotation>& type);

    static Ref<TweenRotation> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 eulerAngles,
                                    bool quaternionLerp);
    /// Does not play, so a tween that exists and is disabled stays so. Without a duration it jumps to the end and
    /// raises no event.
    static Ref<TweenRotation> Begin(const Ref<engine::SceneObject>& go, float duration, Quaternion rot,
                                    bool quaternionLerp);

    Quaternion value() const { return rotation(); }
    void setValue(Quaternion value) { setRotation(value); }
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);

    void SetStartToCurrentValue() override { from = eulerAngles(); }
    void SetEndToCurrentValue() override { to = eulerAngles(); }
    void SetCurrentValueToStart() override { setEulerAngles(from); }
    void SetCurrentValueToEnd() override { setEulerAngles(to); }

    Vector3 from{0};
    Vector3 to{0};
    /// Takes the shortest arc instead of blending each angle.
    bool quaternionLerp = false;

protected:
    /// Readies a run from the current rotation.
    void Aim(Vector3 target, bool shortestArc);

    void OnUpdate(float factor, bool isFinished) override;
};

/// Tweens the local scale. The uniform mode is only another way of editing `from` and `to`.
class TweenScale : public RangeTween<Vector3> {
public:
    TweenScale() : RangeTween(Vector3(1)) {}

    static void Describe(engine::Type<TweenScale>& type);

    static Ref<TweenScale> Begin(const Ref<engine::SceneObject>& go, float duration, Vector3 scale);
    /// Does not play, so a tween that exists and is disabled stays so. Without a duration it jumps to the end and
    /// raises no event.
    static Ref<TweenScale> Begin(const Ref<engine::SceneObject>& go, float duration, float uniformScale);

    Vector3 value() override;
    void setValue(Vector3 value) override;
    Vector3 scale() { return value(); }
    void setScale(Vector3 scale) { setValue(scale); }

    bool uniform() const { return mUniformScale; }
    /// Turning it on takes over the ends that are uniform already; turning it off makes both ends uniform.
    void setUniform(bool uniform);
    float uniformFrom() const { return mUniformFrom; }
    void setUniformFrom(float scale);
    float uniformTo() const { return mUniformTo; }
    void setUniformTo(float scale);

private:
    bool mUniformScale = false;
    float mUniformFrom = 1;
    float mUniformTo = 1;
};

/// Tweens the world's time scale. It runs in real time, so it can start from a standstill.
class TweenTimeScale : public RangeTween<float> {
public:
    TweenTimeScale() : RangeTween(0) {}

    static Ref<TweenTimeScale> Begin(const Ref<engine::SceneObject>& go, float duration, float scale);

    float value() override;
    void setValue(float value) override;

protected:
    void OnCreate() override;
};

}  // namespace vokri::DudoDod
