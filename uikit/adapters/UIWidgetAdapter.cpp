/*
 * Moves or resizes a widget to make up for the insets of the panel above it. Enabling registers
 * root, panel and widget in that order, and the first frame records the original size and
 * position. After that, Adapt passes the present values through CalculateAdapter, which treats
 * each axis on its own, and writes the result back.
 */
#include "uikit/adapters/UIWidgetAdapter.h"

#include "platform/base/Log.h"
#include "platform/scene/CachedComponent.h"
#include "uikit/adapters/UIPanelAdapter.h"
#include "uikit/adapters/UIRootAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIWidgetAdapter::Describe(Type<UIWidgetAdapter>& type) {
    type.Base<UIAdapter>()
        .Requires<RectTransform>()
        .Field("m_horizontalAdaptMode", &UIWidgetAdapter::m_horizontalAdaptMode)
        .Field("m_verticalAdaptMode", &UIWidgetAdapter::m_verticalAdaptMode);
}

Ref<UIRootAdapter> UIWidgetAdapter::root() const {
    return CachedComponentInParent(*this, m_root);
}

Ref<UIPanelAdapter> UIWidgetAdapter::panel() const {
    return CachedComponentInParent(*this, m_panel);
}

void UIWidgetAdapter::Register() {
    UIAdapter::Register();
    if (panel()) panel()->AddAdapter(this);
}

void UIWidgetAdapter::Unregister() {
    UIAdapter::Unregister();
    if (panel()) panel()->RemoveAdapter(this);
}

bool UIWidgetAdapter::IsAdapted() const {
    // Until the first frame the originals are still zero, and an adaptation would place the widget
    // from there.
    return UIAdapter::IsAdapted() && m_bStart && root() && panel();
}

void UIWidgetAdapter::Adapt() {
    if (!IsAdapted()) return;
    // Drops the marks of the last adaptation, as the modes may have changed since; the calculation
    // marks afresh what it drives.
    m_tracker.Clear();
    RectTransform& own = *rectTransform();
    // A value that no mode touches is written back below just as it was read here.
    Vector2 size = own.Size();
    Vector2 position = own.AnchoredPosition();
    CalculateAdapter(size, position);
    own.SetSizeAlong(0, size.x);
    own.SetSizeAlong(1, size.y);
    own.SetAnchoredPosition(position);
}

void UIWidgetAdapter::OnEnable() {
    if (!root() || !panel()) {
        Log::Error("UIWidgetAdapter.OnEnable => " + Name() + " has no " +
                   (root() ? "UIPanelAdapter" : "UIRootAdapter"));
        // Returns before the base class's OnEnable, so the widget is not enabled as an adapter.
        return;
    }
    if (!root()->registered()) root()->Register();
    if (!panel()->registered()) panel()->Register();
    UIAdapter::OnEnable();
}

void UIWidgetAdapter::OnFirstFrame() {
    // The flag and the originals must be in place before SetDirty, because Adapt returns at once
    // while IsAdapted is false.
    m_bStart = true;
    Init();
    SetDirty();
}

// Overwrites originals that were set before the first frame, so setOriginalSize and
// setOriginalAnchoredPosition last only when called later.
void UIWidgetAdapter::Init() {
    m_v2OriginalSize = rectTransform()->Size();
    m_v2OriginalAnchoredPosition = rectTransform()->AnchoredPosition();
}

void UIWidgetAdapter::CalculateAdapter(Vector2& v2AdapterSize, Vector2& v2AdapterAnchoredPosition) {
    const AdaptMode modes[] = {horizontalAdaptMode(), verticalAdaptMode()};
    for (const int axis : {0, 1})
        if (modes[axis] != AdaptMode::None)
            CalculateAdapterAxis(axis, modes[axis], v2AdapterSize, v2AdapterAnchoredPosition);
}

void UIWidgetAdapter::CalculateAdapterAxis(int Axis, AdaptMode adaptMode, Vector2& size, Vector2& anchoredPosition) {
    const auto moveTo = [&](float value) {
        m_tracker.Add(this, rectTransform(), Axis == 0 ? DrivenValues::AnchoredX : DrivenValues::AnchoredY);
        anchoredPosition[Axis] = value;
    };
    const auto resizeTo = [&](float value) {
        m_tracker.Add(this, rectTransform(), Axis == 0 ? DrivenValues::SizeX : DrivenValues::SizeY);
        size[Axis] = value;
    };

    // The anchors are fractions of the root's rectangle, so the insets come out in its units. On a
    // root 2000 wide, anchors of 0.05 and 0.97 give insets of 100 and 60.
    const float screen = root()->rectTransform()->Size()[Axis];
    const float minInset = panel()->rectTransform()->AnchorMin()[Axis] * screen;
    const float maxInset = (1 - panel()->rectTransform()->AnchorMax()[Axis]) * screen;
    // With insets of 100 and 60 the panel runs from 100 to 1940 and its middle is at 1020. The
    // screen's middle is at 1000, which is -20 from there: (60 - 100) / 2.
    const float middle = (maxInset - minInset) / 2;
    switch (adaptMode) {
        case AdaptMode::None: break;
        // Starts from the recorded position, so repeated adaptations do not add up: an original 30
        // with an inset of 100 gives -70 each time.
        case AdaptMode::AlignMin: moveTo(m_v2OriginalAnchoredPosition[Axis] - minInset); break;
        case AdaptMode::AlignCenter: moveTo(middle); break;
        case AdaptMode::AlignMax: moveTo(m_v2OriginalAnchoredPosition[Axis] + maxInset); break;
        // Only the size changes here, so the pivot decides towards which side the widget grows.
        case AdaptMode::StretchMin: resizeTo(m_v2OriginalSize[Axis] + minInset); break;
        case AdaptMode::StretchMax: resizeTo(m_v2OriginalSize[Axis] + maxInset); break;
        case AdaptMode::Stretch:
            // The middle is an offset from the panel's middle, so the widget covers the screen
            // exactly if its anchors and pivot are centred on this axis.
            resizeTo(screen);
            moveTo(middle);
            break;
    }
}

}  // namespace vokri::DudoDod::UIWidgetKit
