#pragma once

#include "platform/ui/canvas/Alignment.h"
#include "platform/ui/layout/LayoutComponent.h"

namespace vokri::engine {

/// Room kept free on the four sides of a rectangle.
struct Insets {
    static void Describe(Type<Insets>& type);

    /// Left, or top.
    int Leading(int axis) const { return axis == 0 ? left : top; }
    int Total(int axis) const { return axis == 0 ? left + right : top + bottom; }

    bool operator==(const Insets&) const = default;

    int left = 0, right = 0, top = 0, bottom = 0;
};

/// The base of the components that arrange their children. A subclass overrides `Measure`, where it first calls this
/// one and then `SetTotals`, and `Arrange`. Positions along an axis count from the left or the top edge.
class LayoutGroup : public LayoutComponent, public SizeProvider, public ChildArranger {
public:
    static void Describe(Type<LayoutGroup>& type);

    const Insets& Padding() const { return m_padding; }
    void SetPadding(const Insets& padding) { ChangeLayout(m_padding, padding); }
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { ChangeLayout(m_childAlignment, alignment); }

    /// For axis 0, which opens a layout pass, collects the children.
    void Measure(int axis) override;
    LayoutSizes SizesAlong(int axis) const override { return m_totals.at(axis); }

protected:
    void OnDisable() override;
    void OnChildrenChanged() override { MarkLayoutDirty(); }

    /// The active children that do not ignore layout, as of the start of this pass.
    const std::vector<Ref<RectTransform>>& LayoutChildren() const { return m_children; }
    void SetTotals(int axis, LayoutSizes totals) { m_totals.at(axis) = totals; }
    /// Where something of this length starts when it is aligned inside the padding.
    float StartOffset(int axis, float length) const;
    /// Records that the group sets these values, until the next pass.
    void Drive(const Ref<RectTransform>& child, DrivenValues values) { m_tracker.Add(this, child, values); }

private:
    Insets m_padding;
    Alignment m_childAlignment = Alignment::UpperLeft;
    std::vector<Ref<RectTransform>> m_children;
    std::array<LayoutSizes, 2> m_totals{LayoutSizes{0, 0, 0}, LayoutSizes{0, 0, 0}};
    DrivenTracker m_tracker;
};

}  // namespace vokri::engine
