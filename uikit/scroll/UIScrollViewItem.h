#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "uikit/scroll/UIScrollViewItemInfo.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A cell of a `UIScrollView`: the object that shows one row after another. A clone takes over the key alone.
class UIScrollViewItem : public UKBehaviour {
public:
    static void Describe(engine::Type<UIScrollViewItem>& type);

    /// The key of the template that it was made from.
    const std::string& instantiateId() const { return m_sInstantiateId; }
    void setInstantiateId(std::string id) { m_sInstantiateId = std::move(id); }

    /// The row that it shows; none while it waits for reuse.
    const std::shared_ptr<UIScrollViewItemInfo>& itemInfo() const { return m_itemInfo; }
    /// Overwrites the record's sizes with the cell's own.
    void setItemInfo(std::shared_ptr<UIScrollViewItemInfo> itemInfo);

    // The record's values. Without a record the indexes read -1, and writing them does nothing.
    int actualIndex() const { return m_itemInfo ? m_itemInfo->actualIndex() : -1; }
    void setActualIndex(int index);
    int relativeIndex() const { return m_itemInfo ? m_itemInfo->relativeIndex() : -1; }
    void setRelativeIndex(int index);
    bool active() const { return m_itemInfo && m_itemInfo->active(); }
    /// Also shows or hides the cell, and orders it among its siblings.
    void setActive(bool active);

    void UpdateActive();
    /// A cell without a record goes to the last place.
    void UpdateSiblingIndex() { GetTransform()->SetSiblingIndex(relativeIndex()); }
    void SetVisible(bool visible) { Object()->SetActive(visible); }

    const Ref<engine::LayoutElement>& layoutElement() const;
    bool ignoreLayout() const;

    /// The row's leading edge in the content: rightwards from its left edge, or negative, down from its top edge.
    float anchoredPositionAxis() const { return m_fAnchoredPositionAxis; }
    void setAnchoredPositionAxis(float position) { m_fAnchoredPositionAxis = position; }

    Vector2 anchoredPosition() const { return cacheRectTransform()->AnchoredPosition(); }
    void setAnchoredPosition(Vector2 position) { cacheRectTransform()->SetAnchoredPosition(position); }
    Vector3 localPosition() const { return cacheRectTransform()->LocalPosition(); }
    void setLocalPosition(Vector3 position) { cacheRectTransform()->SetLocalPosition(position); }
    Vector3 localScale() const { return cacheRectTransform()->LocalScale(); }
    void setLocalScale(Vector3 scale) { cacheRectTransform()->SetLocalScale(scale); }

private:
    std::string m_sInstantiateId;
    std::shared_ptr<UIScrollViewItemInfo> m_itemInfo;
    mutable Ref<engine::LayoutElement> m_layoutElement;
    float m_fAnchoredPositionAxis = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
