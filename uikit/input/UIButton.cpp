#include "uikit/input/UIButton.h"

#include "platform/ui/controls/Selectable.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIButton::Describe(Type<UIButton>& type) {
    type.Base<UKBehaviour>().Field("tweenTarget", &UIButton::tweenTarget).Field("mSelectable", &UIButton::mSelectable);
}

bool UIButton::interactable() const {
    return !mSelectable || mSelectable->IsInteractable();
}

void UIButton::DoStart() {
    mStarted = true;
    OnStart();
}

void UIButton::OnHover(const Ref<SceneObject>&, bool isOver) {
    Note(mIsHover, isOver);
}

void UIButton::OnPress(const Ref<SceneObject>&, bool isPressed) {
    Note(mIsPressed, isPressed);
}

void UIButton::OnClick(const Ref<SceneObject>&) {
    if (IsEnabled() && !mStarted) DoStart();
}

void UIButton::OnSelect(const Ref<SceneObject>&, bool isSelected) {
    Note(mIsSelected, isSelected);
}

void UIButton::OnPointerClick(const PointerEvent&) {
    if (interactable()) OnClick(Object());
}

void UIButton::FindTarget() {
    if (!tweenTarget) tweenTarget = GetTransform();
    if (!mSelectable) mSelectable = tweenTarget->GetComponent<Selectable>();
}

void UIButton::Note(bool& flag, bool value) {
    if (!IsEnabled()) return;
    flag = value;
    if (!mStarted) DoStart();
}

void UIButtonActive::Describe(Type<UIButtonActive>& type) {
    type.Base<UIButton>().Field("state", &UIButtonActive::state);
}

void UIButtonActive::OnClick(const Ref<SceneObject>& go) {
    UIButton::OnClick(go);
    if (IsEnabled() && tweenTarget) tweenTarget->Object()->SetActive(state);
}

}  // namespace vokri::DudoDod::UIWidgetKit
