/*
 * Supplies the list's records and cells from one template, unless the matching delegate is set or
 * there is no template; then the base class calls the delegate.
 */
#include "uikit/scroll/UISimpleScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UISimpleScrollView::Describe(Type<UISimpleScrollView>& type) {
    type.Base<UIScrollView>().Field("m_Item", &UISimpleScrollView::m_Item);
}

void UISimpleScrollView::OnCreate() {
    ClearItemDelegates();
    if (m_Item) m_Item->SetVisible(false);
}

UIScrollView::Record UISimpleScrollView::NewRecord() const {
    // The sizes are the template's at this moment; resizing it later leaves existing records as
    // they are.
    return std::make_shared<UIScrollViewItemInfo>(m_Item->instantiateId(), m_Item->cacheRectTransform(),
                                                  m_Item->layoutElement());
}

UIScrollView::RecordList UISimpleScrollView::InvokeOnGetItemInfos() {
    if (onGetItemInfos() || !m_Item) return UIScrollView::InvokeOnGetItemInfos();
    const auto records = std::make_shared<std::vector<Record>>(itemCount());
    // Each row needs a record of its own, since the list writes the row's index and active flag
    // into it.
    for (Record& record : *records) record = NewRecord();
    return records;
}

UIScrollView::Record UISimpleScrollView::InvokeOnGetItemInfo(int actualIndex) {
    return onGetItemInfo() || !m_Item ? UIScrollView::InvokeOnGetItemInfo(actualIndex) : NewRecord();
}

UIScrollView::Cell UISimpleScrollView::InvokeOnGetItem(int actualIndex) {
    if (onGetItem() || !m_Item) return UIScrollView::InvokeOnGetItem(actualIndex);
    // The clone takes over the template's key, which lets it be reused for other rows from
    // `NewRecord`.
    return Instantiate(m_Item->Object(), content())->GetComponent<UIScrollViewItem>();
}

}  // namespace vokri::DudoDod::UIWidgetKit
