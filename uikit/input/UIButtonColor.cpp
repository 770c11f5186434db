/*
 * Tints a target as the button's state changes. The hover and press hooks store their flag through
 * `React`, which folds both flags into one state; `SetState` passes a changed state to
 * `UpdateColor`, and that starts a tween towards `StateColor`. The normal colour is read from the
 * target itself, so it has to be cached before the first tint. While that read fails, `mInitDone`
 * stays false and a later call tries again.
 */
#include "uikit/input/UIButtonColor.h"

#include "platform/device/Application.h"
#include "platform/render/Renderer.h"
#include "platform/scene/CachedComponent.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

std::optional<Color> ColorOf(const Transform& target) {
    if (const Ref<Renderer> renderer = target.GetComponent<Renderer>(); renderer && !target.GetComponent<Graphic>()) {
        // Editing must not leave copies of materials behind.
        const Ref<Material> material =
            Application::Get().isPlaying ? renderer->OwnMaterial() : renderer->SharedMaterial();
        // A renderer without a material falls through to the general lookup below.
        if (material) return material->MainColor();
    }
    return ColorTarget(target).Read();
}

}  // namespace

void UIButtonColor::Describe(Type<UIButtonColor>& type) {
    type.Base<UIButton>()
        .Field("hover", &UIButtonColor::hover)
        .Field("pressed", &UIButtonColor::pressed)
        .Field("disabledColor", &UIButtonColor::disabledColor)
        .Field("duration", &UIButtonColor::duration)
        .Field("includeChilds", &UIButtonColor::includeChilds)
        .Method("ResetDefaultColor", &UIButtonColor::ResetDefaultColor);
}

Ref<UITweenColor> UIButtonColor::tweener() {
    return tweenTarget ? CachedComponent(*tweenTarget, mTweener) : mTweener;
}

void UIButtonColor::SetState(State state, bool instant) {
    // Marked first, so that an override of `OnInit` may set a state itself.
    if (!std::exchange(mInitDone, true)) OnInit();
    // The new state is stored before `UpdateColor` runs, because `StateColor` reads `mState`.
    // Setting the current state again starts no tween.
    if (std::exchange(mState, state) != state) UpdateColor(instant);
}

Color UIButtonColor::defaultColor() {
    CacheDefaultColor();
    return mDefaultColor;
}

void UIButtonColor::setDefaultColor(Color color) {
    CacheDefaultColor();
    mDefaultColor = color;
    // From `Hover`, the exchange leaves `Disabled` in `mState` and passes `Hover` on, so
    // `SetState` sees a change and tints again.
    SetState(std::exchange(mState, State::Disabled), false);  // Applies any other state again.
}

void UIButtonColor::ResetDefaultColor() {
    // `mStartingColor` is copied for the call below before that method can do its own caching, so
    // it must be filled here.
    CacheDefaultColor();
    setDefaultColor(mStartingColor);
}

void UIButtonColor::CacheDefaultColor() {
    if (!mInitDone) OnInit();
}

void UIButtonColor::OnInit() {
    FindTarget();
    const std::optional<Color> found = ColorOf(*tweenTarget);
    mInitDone = found.has_value();
    if (found)
        mDefaultColor = mStartingColor = *found;
    else
        tweenTarget = nullptr;
}

void UIButtonColor::OnCreate() {
    CacheDefaultColor();
    if (!IsEnabled()) SetState(State::Disabled, true);
}

void UIButtonColor::OnDisable() {
    UIButton::OnDisable();
    if (!mInitDone || mState == State::Normal) return;
    SetState(State::Normal, true);
    if (const Ref<UITweenColor> tween = tweener()) {
        // With both ends equal, the tween yields the normal colour at whatever point it stands.
        tween->from = tween->to = mDefaultColor;
        tween->setValue(mDefaultColor);
        tween->Stop();
    }
}

void UIButtonColor::React(bool& flag, bool value) {
    if (!IsEnabled()) return;
    flag = value;
    CacheDefaultColor();
    // A press outranks hovering: a pointer that slides off while held keeps `Pressed`, and its
    // release then gives `Normal`, or `Hover` if it is still over the button.
    if (tweenTarget) SetState(isPressed() ? State::Pressed : isOver() ? State::Hover : State::Normal, false);
}

Color UIButtonColor::StateColor() const {
    switch (mState) {
        case State::Hover: return hover;
        case State::Pressed: return pressed;
        case State::Disabled: return disabledColor;
        default: return mDefaultColor;
    }
}

void UIButtonColor::UpdateColor(bool instant) {
    if (!tweenTarget) return;
    const Ref<UITweenColor> tween = UITweenColor::Begin(tweenTarget->Object(), duration, StateColor(), includeChilds);
    if (!instant) return;
    tween->SetCurrentValueToEnd();
    tween->Stop();
}

}  // namespace vokri::DudoDod::UIWidgetKit
