/*
 * Fills a row's record with a key and the sizes measured from a cell, resets it, and writes it out
 * as text.
 */
#include "uikit/scroll/UIScrollViewItemInfo.h"

#include <fmt/core.h>

#include "platform/base/Number.h"
#include "platform/ui/layout/LayoutElement.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

UIScrollViewItemInfo::UIScrollViewItemInfo(std::string instantiateId, const Ref<RectTransform>& trans,
                                           const Ref<LayoutElement>& layoutElement)
    : UIScrollViewItemInfo(std::move(instantiateId)) {
    SetLayout(trans, layoutElement);
}

void UIScrollViewItemInfo::Clear() {
    // No recycled cell serves an empty key, so a cleared record needs a new key before it can
    // reuse one.
    m_sInstantiateId.clear();
    m_bActive = m_bRenderable = false;
    m_iActualIndex = kUnsetIndex;
    m_bRecycle = true;
}

// A rectangle of 200 by 50 without a layout element gives a minimum of 0, a flexible size of -1
// and a preferred size of 200 by 50.
void UIScrollViewItemInfo::SetLayout(const Ref<RectTransform>& trans, const Ref<LayoutElement>& layoutElement) {
    const bool laidOut = layoutElement && !layoutElement->IgnoresLayout();
    const Vector2 min = laidOut ? layoutElement->MinSize() : Vector2(0);
    const Vector2 flexible = laidOut ? layoutElement->FlexibleSize() : Vector2(-1);
    // Without a rectangle the preferred size is 0, even if the layout element sets one.
    const Vector2 preferred = !trans ? Vector2(0) : laidOut ? layoutElement->PreferredSize() : trans->Size();
    m_fMinWidth = min.x;
    m_fMinHeight = min.y;
    m_fPreferredWidth = preferred.x;
    m_iPreferredHeight = preferred.y;
    m_fFlexibleWidth = flexible.x;
    m_fFlexibleHeight = flexible.y;
}

std::string ToText(const UIScrollViewItemInfo& itemInfo) {
    return fmt::format(
        "instantiateId: {}\nactualIndex: {}\nrelativeIndex: {}\nactive: {}\npreferredWidth: {}\npreferredHeight: {}\n",
        itemInfo.instantiateId(), itemInfo.actualIndex(), itemInfo.relativeIndex(), engine::ToText(itemInfo.active()),
        engine::ToText(itemInfo.preferredWidth()), engine::ToText(itemInfo.preferredHeight()));
}

}  // namespace vokri::DudoDod::UIWidgetKit
