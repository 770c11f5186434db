#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/events/Handlers.h"

namespace vokri::engine {
class Selectable;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Hands every pointer, drag and selection event of one UI object to plain delegates, along with that object.
/// It counts as a handler of every kind, so no press, drag or wheel turn passes it on the way to an ancestor.
class UIEventTriggerListener : public engine::Component,
                               public engine::HoverHandler,
                               public engine::PressHandler,
                               public engine::DragHandler,
                               public engine::DropHandler,
                               public engine::ScrollHandler,
                               public engine::SelectionHandler {
public:
    using VoidDelegate = Delegate<void(const Ref<engine::SceneObject>& go)>;
    using BoolDelegate = Delegate<void(const Ref<engine::SceneObject>& go, bool state)>;
    using PointerEventDataDelegate = Delegate<void(const Ref<engine::SceneObject>& go, const engine::PointerEvent&)>;
    using BaseEventDataDelegate = Delegate<void(const Ref<engine::SceneObject>& go, const engine::UiEvent&)>;

    static void Describe(engine::Type<UIEventTriggerListener>& type);

    /// The object's listener, added when it has none.
    static Ref<UIEventTriggerListener> Get(const Ref<engine::SceneObject>& go);

    /// That of `m_selectable`, or true without one. While false, clicks, drags (but not their end), drops, the wheel
    /// and moves are not passed on, and hover, press and selection are reported as false.
    bool interactable() const;
    /// Empties all delegates.
    void Clear();

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnDrop(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;
    void OnSelectedFrame(const engine::UiEvent& event) override;
    void OnSelected(const engine::UiEvent& event) override;
    void OnDeselected(const engine::UiEvent& event) override;
    void OnNavigate(const engine::NavigationEvent& event) override;
    void OnSubmit(const engine::UiEvent& event) override;
    void OnCancel(const engine::UiEvent& event) override;

    // Each stores and reports a state, unless the component is disabled.
    virtual void OnHover(const Ref<engine::SceneObject>& go, bool isOver);
    virtual void OnPress(const Ref<engine::SceneObject>& go, bool isPressed);
    virtual void OnSelect(const Ref<engine::SceneObject>& go, bool isSelected);

    PointerEventDataDelegate onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    PointerEventDataDelegate onDrag, onDrop, onScroll;
    BaseEventDataDelegate onMove, onUpdateSelected;
    PointerEventDataDelegate onInitializePotentialDrag, onBeginDrag, onEndDrag;
    BaseEventDataDelegate onDoselect, onDeselect, onSubmit, onCancel;
    VoidDelegate onClick;
    BoolDelegate onHover, onPress, onSelect;

protected:
    void OnCreate() override;

    Ref<engine::Selectable> m_selectable;
    bool m_bHover = false;
    bool m_bPressed = false;
    bool m_bSelected = false;

private:
    void Report(bool& stored, bool state, const BoolDelegate& listener);
};

}  // namespace vokri::DudoDod::UIWidgetKit
