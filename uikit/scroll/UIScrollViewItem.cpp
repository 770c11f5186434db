/*
 * Ties a cell to its row's record, which holds the indexes and the active flag, so the record must
 * be set before them.
 */
#include "uikit/scroll/UIScrollViewItem.h"

#include "platform/scene/CachedComponent.h"
#include "platform/ui/layout/LayoutElement.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIScrollViewItem::Describe(Type<UIScrollViewItem>& type) {
    type.Base<UKBehaviour>().Requires<RectTransform>().Field("m_sInstantiateId", &UIScrollViewItem::m_sInstantiateId);
}

void UIScrollViewItem::setItemInfo(std::shared_ptr<UIScrollViewItemInfo> itemInfo) {
    m_itemInfo = std::move(itemInfo);
    if (m_itemInfo) m_itemInfo->SetLayout(cacheRectTransform(), layoutElement());
}

void UIScrollViewItem::setActualIndex(int index) {
    if (m_itemInfo) m_itemInfo->setActualIndex(index);
}

void UIScrollViewItem::setRelativeIndex(int index) {
    if (m_itemInfo) m_itemInfo->setRelativeIndex(index);
}

// The relative index has to be set first, because the sibling place is taken from it here. Without
// a record `active()` reads false, so the cell is hidden even when `active` is true, and goes to
// the last place.
void UIScrollViewItem::setActive(bool active) {
    if (m_itemInfo) m_itemInfo->setActive(active);
    UpdateActive();
    UpdateSiblingIndex();
}

void UIScrollViewItem::UpdateActive() {
    if (Object()->IsActiveSelf() != active()) SetVisible(active());
}

const Ref<LayoutElement>& UIScrollViewItem::layoutElement() const {
    return CachedComponent(*this, m_layoutElement);
}

bool UIScrollViewItem::ignoreLayout() const {
    const Ref<LayoutElement>& element = layoutElement();
    return element && element->IgnoresLayout();
}

}  // namespace vokri::DudoDod::UIWidgetKit
