#pragma once

#include "uikit/input/UIButton.h"
#include "uikit/tweens/UITweenColor.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Tints its target while it is hovered or pressed. A target with no graphic, renderer or light is dropped, and the
/// next hook tries the button's own object.
class UIButtonColor : public UIButton {
public:
    enum class State : int32_t { Normal, Hover, Pressed, Disabled };

    static void Describe(engine::Type<UIButtonColor>& type);

    /// The target's colour tween; empty until there is one.
    Ref<UITweenColor> tweener();
    bool isOver() const { return mInitDone && tweenTarget && mIsHover; }
    bool isPressed() const { return mInitDone && tweenTarget && mIsPressed; }

    State state() const { return mState; }
    void setState(State state) { SetState(state, false); }
    virtual void SetState(State state, bool instant);

    /// The colour of the normal state; at first the one that the target had.
    Color defaultColor();
    void setDefaultColor(Color color);
    void ResetDefaultColor();
    /// Reads the target's colour, unless that has been done.
    void CacheDefaultColor();

    void OnStart() override {}
    void OnHover(const Ref<engine::SceneObject>& /*go*/, bool isOver) override { React(mIsHover, isOver); }
    void OnPress(const Ref<engine::SceneObject>& /*go*/, bool isPressed) override { React(mIsPressed, isPressed); }

    Color hover{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressed{0.7843137f, 0.7843137f, 0.7843137f, 1};
    /// Shown by a button that is created disabled, until its first hover or press.
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;
    bool includeChilds = false;

protected:
    virtual void OnInit();

    void OnCreate() override;
    void OnDisable() override;

private:
    void React(bool& flag, bool value);
    Color StateColor() const;
    void UpdateColor(bool instant);

    Ref<UITweenColor> mTweener;
    Color mStartingColor;
    Color mDefaultColor;
    bool mInitDone = false;
    State mState = State::Normal;
};

}  // namespace vokri::DudoDod::UIWidgetKit
