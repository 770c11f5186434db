#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace vokri::engine {

/// The anchored position that puts the leading edge of a rectangle, anchored to its parent's upper-left corner, `start`
/// away from the parent's left or top edge. The other axis stays as it is.
Vector2 PositionStartingAt(const RectTransform& rect, int axis, float start, float scale);

/// Puts its children one after another along a main axis, and aligns each across it. Short of room, they shrink from
/// their preferred towards their minimum sizes; spare room goes to the flexible ones, or else to the alignment.
class LinearGroup : public LayoutGroup {
public:
    /// How the children are treated along one axis.
    struct AxisRules {
        static void Describe(Type<AxisRules>& type);
        bool operator==(const AxisRules&) const = default;

        bool controlSize = false;  ///< The group sizes them; otherwise each keeps its size delta.
        bool useScale = false;     ///< Their local scale counts towards the room they take.
        bool expand = false;       ///< Each is flexible by at least 1.
    };

    static void Describe(Type<LinearGroup>& type);

    /// What a child asks for under such rules, before its scale.
    static LayoutSizes ChildSizes(const RectTransform& child, int axis, const AxisRules& rules);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { ChangeLayout(m_spacing, spacing); }
    const AxisRules& RulesAlong(int axis) const { return axis == 0 ? m_width : m_height; }
    void SetRulesAlong(int axis, const AxisRules& rules) { ChangeLayout(axis == 0 ? m_width : m_height, rules); }

    void Measure(int axis) override;
    void Arrange(int axis) override { ArrangeChildren(axis, MainAxis()); }

protected:
    virtual int MainAxis() const = 0;

    void ArrangeChildren(int axis, int mainAxis);
    /// The last step for each child: `AnchorChild`, and then the move. There is a `size` where the group controls it.
    virtual void PlaceChild(const Ref<RectTransform>& child, int axis, float start, std::optional<float> size,
                            float scale);
    /// Anchors the child to the upper-left corner, sizes it, and gives the anchored position that puts it at `start`.
    Vector2 AnchorChild(const Ref<RectTransform>& child, int axis, float start, std::optional<float> size, float scale);
    /// Its local scale where the rules count that, else 1.
    float ScaleOf(const RectTransform& child, int axis) const;

private:
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);
    void PlaceInSlot(const Ref<RectTransform>& child, int axis, float start, float length);

    float m_spacing = 0;
    AxisRules m_width;
    AxisRules m_height;
};

/// Children from left to right.
class RowGroup : public LinearGroup {
protected:
    int MainAxis() const override { return 0; }
};

/// Children from top to bottom.
class ColumnGroup : public LinearGroup {
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace vokri::engine
