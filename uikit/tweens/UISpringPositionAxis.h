#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "scenekit/tween/Tweener.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Pulls its element towards a position, ever more gently and at any frame rate, and disables itself on arrival.
///
/// What counts as near enough is fixed by the distance of the component's first move. It is measured on all axes, so a
/// spring of one axis never arrives while the target differs on another.
class UISpringPositionAxis : public UKBehaviour {
public:
    using TweenerFinishedEvent = Tweener::TweenerFinishedEvent;

    static void Describe(engine::Type<UISpringPositionAxis>& type);

    /// Gets or adds the spring, aims it, drops its listeners and enables it. Its other settings stay.
    static Ref<UISpringPositionAxis> Begin(const Ref<engine::SceneObject>& go, Vector3 pos, int axis, float strength);

    /// The share of the remaining way that is covered in `deltaTime`, which counts as one second at most.
    static float SpringLerp(float strength, float deltaTime);

    Vector3 target() const { return m_v3Target; }
    void setTarget(Vector3 target) { m_v3Target = target; }
    /// The thousandths of the remaining way that are covered in each millisecond.
    float strength() const { return m_fStrength; }
    void setStrength(float strength) { m_fStrength = strength; }
    /// 0 for x, 1 for y, any other for all.
    virtual int axis() const { return m_iAxis; }
    virtual void setAxis(int axis) { m_iAxis = axis; }
    /// Otherwise it moves the local position.
    virtual bool useAnchoredPosition() const { return m_bUseAnchoredPosition; }
    virtual void setUseAnchoredPosition(bool anchored) { m_bUseAnchoredPosition = anchored; }
    virtual bool ignoreTimeScale() const { return m_bIgnoreTimeScale; }
    virtual void setIgnoreTimeScale(bool ignore) { m_bIgnoreTimeScale = ignore; }
    /// Raised with the spring's object on arrival.
    virtual TweenerFinishedEvent& onFinished() { return m_onFinished; }
    virtual void setOnFinished(TweenerFinishedEvent event) { m_onFinished = std::move(event); }

protected:
    template <class Spring>
    static Ref<Spring> Launch(const Ref<engine::SceneObject>& go, Vector3 pos, float strength) {
        const Ref<Spring> spring = go->GetOrAddComponent<Spring>();
        spring->m_v3Target = pos;
        spring->m_fStrength = strength;
        spring->m_onFinished.Clear();
        spring->SetEnabled(true);
        return spring;
    }

    void OnFrame() override;

private:
    Vector3 CurrentPosition();
    /// Takes from `position` only the axes that the spring moves.
    void MoveTo(Vector3 position);

    Vector3 m_v3Target{0};
    int m_iAxis = 0;
    float m_fStrength = 10;
    bool m_bUseAnchoredPosition = false;
    bool m_bIgnoreTimeScale = false;
    TweenerFinishedEvent m_onFinished;
    float m_fThreshold = 0;  ///< A squared distance; 0 until it is known.
};

/// A spring along x.
class UISpringPositionX : public UISpringPositionAxis {
public:
    static Ref<UISpringPositionX> Begin(const Ref<engine::SceneObject>& go, Vector3 pos, float strength);

    int axis() const override { return 0; }
};

/// A spring along y.
class UISpringPositionY : public UISpringPositionAxis {
public:
    static Ref<UISpringPositionY> Begin(const Ref<engine::SceneObject>& go, Vector3 pos, float strength);

    int axis() const override { return 1; }
};

}  // namespace vokri::DudoDod::UIWidgetKit
