#pragma once

#include "platform/ui/layout/LinearGroup.h"

namespace vokri::DudoDod::UIWidgetKit {

class UIScrollView;
class UIScrollViewItem;

/// A linear layout group that can slide its children into place with springs, and can serve a `UIScrollView`.
///
/// A list binds the group that it finds on its content. While that list is active, the group asks for the list's
/// length on the axis of movement, and puts the cells, and no other children, where the list says on that axis.
class UIHorizontalOrVerticalLayoutGroup : public engine::LinearGroup {
public:
    static void Describe(engine::Type<UIHorizontalOrVerticalLayoutGroup>& type);

    static void GetChildSizes(const Ref<engine::RectTransform>& child, int axis, bool controlSize,
                              bool childForceExpand, float& min, float& preferred, float& flexible);

    bool animateSmoothly() const { return m_bAnimateSmoothly; }
    void setAnimateSmoothly(bool animate) { ChangeLayout(m_bAnimateSmoothly, animate); }
    /// The strength of the springs.
    float strengthSetChildrenAlongAxis() const { return m_fStrength; }
    void setStrengthSetChildrenAlongAxis(float strength) { ChangeLayout(m_fStrength, strength); }
    const Ref<UIScrollView>& uiScrollView() const { return m_uiScrollView; }
    void setUiScrollView(const Ref<UIScrollView>& list) { ChangeLayout(m_uiScrollView, list); }
    /// The cells among the children, as of the last layout.
    const std::vector<Ref<UIScrollViewItem>>& listItem() const { return m_ListItem; }

    /// Marks the layout, and has the list measure its content anew. Call it after changing the padding or the spacing:
    /// no setter does, nor a new child, which may be a cell that the list is in the middle of showing.
    virtual void SetDirty();

    void Measure(int axis) override;
    void Arrange(int axis) override { SetChildrenAlongAxis(axis, MainAxis() == 1); }

protected:
    virtual void SetChildrenAlongAxis(int axis, bool isVertical);
    // Put a child's leading edge `pos` from the left or the top edge; the second also sizes it.
    virtual void SetChildAlongAxisWithScale(const Ref<engine::RectTransform>& rect, int axis, float pos,
                                            float scaleFactor);
    virtual void SetChildAlongAxisWithScale(const Ref<engine::RectTransform>& rect, int axis, float pos, float size,
                                            float scaleFactor);
    /// The last step of every placement, which starts a spring or sets the position.
    virtual void SetAnchoredPosition(const Ref<engine::RectTransform>& rect, int axis, Vector2 anchoredPosition);
    /// Whether moves across the line of children may be animated too.
    virtual bool AnimatesAcross() const = 0;

private:
    void PlaceChild(const Ref<engine::RectTransform>& child, int axis, float start, std::optional<float> size,
                    float scale) final;
    bool IsBoundAlong(int axis) const;
    void CollectCells();

    bool m_bAnimateSmoothly = false;
    float m_fStrength = 15;
    Ref<UIScrollView> m_uiScrollView;
    std::vector<Ref<UIScrollViewItem>> m_ListItem;
};

/// Children from left to right.
class UIHorizontalLayoutGroup : public UIHorizontalOrVerticalLayoutGroup {
public:
    static void Describe(engine::Type<UIHorizontalLayoutGroup>& type);

    bool verticalSmoothly() const { return m_bVerticalSmoothly; }
    void setVerticalSmoothly(bool animate) { ChangeLayout(m_bVerticalSmoothly, animate); }

protected:
    int MainAxis() const override { return 0; }
    bool AnimatesAcross() const override { return m_bVerticalSmoothly; }

private:
    bool m_bVerticalSmoothly = true;
};

/// Children from top to bottom.
class UIVerticalLayoutGroup : public UIHorizontalOrVerticalLayoutGroup {
public:
    static void Describe(engine::Type<UIVerticalLayoutGroup>& type);

    bool horizontalSmoothly() const { return m_bHorizontalSmoothly; }
    void setHorizontalSmoothly(bool animate) { ChangeLayout(m_bHorizontalSmoothly, animate); }

protected:
    int MainAxis() const override { return 1; }
    bool AnimatesAcross() const override { return m_bHorizontalSmoothly; }

private:
    bool m_bHorizontalSmoothly = true;
};

}  // namespace vokri::DudoDod::UIWidgetKit
