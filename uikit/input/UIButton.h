#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/events/Handlers.h"

namespace vokri::engine {
class Selectable;
}

namespace vokri::DudoDod::UIWidgetKit {

/// The base of the components that make a target react to a pointer. It turns UI events into four hooks, which do
/// nothing while the component is disabled. The first hook that counts starts the button.
class UIButton : public UKBehaviour,
                 public engine::HoverHandler,
                 public engine::PressHandler,
                 public engine::SelectionHandler {
public:
    static void Describe(engine::Type<UIButton>& type);

    /// What the selectable says; true without one. A button that is not interactable is never hovered or pressed.
    bool interactable() const;
    bool isOver() const { return IsInUse() && mIsHover; }
    bool isPressed() const { return IsInUse() && mIsPressed; }
    bool isSelected() const { return IsInUse() && mIsSelected; }

    virtual void DoStart();
    virtual void OnStart() = 0;

    virtual void OnHover(const Ref<engine::SceneObject>& go, bool isOver);
    virtual void OnPress(const Ref<engine::SceneObject>& go, bool isPressed);
    virtual void OnClick(const Ref<engine::SceneObject>& go);
    virtual void OnSelect(const Ref<engine::SceneObject>& go, bool isSelected);

    void OnPointerEnter(const engine::PointerEvent&) override { OnHover(Object(), interactable()); }
    void OnPointerExit(const engine::PointerEvent&) override { OnHover(Object(), false); }
    void OnPointerDown(const engine::PointerEvent&) override { OnPress(Object(), interactable()); }
    void OnPointerUp(const engine::PointerEvent&) override { OnPress(Object(), false); }
    void OnPointerClick(const engine::PointerEvent&) override;
    void OnSelected(const engine::UiEvent&) override { OnSelect(Object(), interactable()); }
    void OnDeselected(const engine::UiEvent&) override { OnSelect(Object(), false); }

    /// What the button acts on; its own object unless content names another.
    Ref<engine::Transform> tweenTarget;

protected:
    /// Fills in the target and the selectable where content has left them out.
    void FindTarget();
    /// Started, and with a target.
    bool IsInUse() const { return mStarted && tweenTarget; }

    void OnCreate() override { FindTarget(); }
    void OnDisable() override { mIsHover = mIsPressed = false; }

    bool mIsHover = false;
    bool mIsPressed = false;

private:
    void Note(bool& flag, bool value);

    Ref<engine::Selectable> mSelectable;
    bool mStarted = false;
    bool mIsSelected = false;
};

/// Activates or deactivates its target when it is clicked.
class UIButtonActive : public UIButton {
public:
    static void Describe(engine::Type<UIButtonActive>& type);

    void OnStart() override {}
    void OnClick(const Ref<engine::SceneObject>& go) override;

    bool state = true;
};

}  // namespace vokri::DudoDod::UIWidgetKit
