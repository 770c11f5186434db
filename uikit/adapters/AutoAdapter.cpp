/*
 * Fits UI to the screen with two components. One moves its left anchor inwards on notched phones
 * when it is created; the other enlarges its object on the first frame if the screen is wider in
 * proportion than the design.
 */
#include "uikit/adapters/AutoAdapter.h"

#include "core/host/PlatformAPI.h"
#include "platform/device/Screen.h"
#include "platform/ui/canvas/RectTransform.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

bool AutoAdapter::IsNotchScreen() {
    return PlatformAPI::IsIphoneX() || PlatformAPI::IsNotch();
}

void AutoAdapter::OnCreate() {
    constexpr float kDefaultInset = 0.06f;
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect || !IsNotchScreen()) return;
    // A NOSAFE_AREA of 0 selects the default share; otherwise 120 on a width of 2400 gives 0.05.
    const float inset = NOSAFE_AREA == 0 ? kDefaultInset : NOSAFE_AREA / Screen::Size().x;
    // The anchored position stays as it is.
    rect->SetAnchorMin({inset, rect->AnchorMin().y});
}

void AutoRectAdapter::Describe(Type<AutoRectAdapter>& type) {
    type.Base<Component>()
        .Field("iDesignWidth", &AutoRectAdapter::iDesignWidth)
        .Field("iDesignHeight", &AutoRectAdapter::iDesignHeight);
}

void AutoRectAdapter::OnFirstFrame() {
    const float design = static_cast<float>(iDesignWidth) / iDesignHeight;
    const float screen = Screen::Size().x / Screen::Size().y;
    // A 1920x1080 design on a 2400x1080 screen is scaled by 2.222 / 1.778 = 1.25, on top of its
    // existing scale. Narrower screens change nothing.
    if (design < screen) GetTransform()->SetLocalScale(GetTransform()->LocalScale() * screen / design);
}

}  // namespace vokri::GameBase::GameTools
