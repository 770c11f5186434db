#include "platform/ui/layout/LinearGroup.h"

#include <algorithm>

namespace vokri::engine {

Vector2 PositionStartingAt(const RectTransform& rect, int axis, float start, float scale) {
    const float length = rect.SizeDelta()[axis];
    const float pivot = rect.Pivot()[axis];
    Vector2 position = rect.AnchoredPosition();
    position[axis] = axis == 0 ? start + length * pivot * scale : -start - length * (1 - pivot) * scale;
    return position;
}

void LinearGroup::AxisRules::Describe(Type<AxisRules>& type) {
    type.Field("controlSize", &AxisRules::controlSize)
        .Field("useScale", &AxisRules::useScale)
        .Field("expand", &AxisRules::expand);
}

void LinearGroup::Describe(Type<LinearGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &LinearGroup::m_spacing)
        .Field("width", &LinearGroup::m_width)
        .Field("height", &LinearGroup::m_height);
}

LayoutSizes LinearGroup::ChildSizes(const RectTransform& child, int axis, const AxisRules& rules) {
    const float own = child.SizeDelta()[axis];
    LayoutSizes sizes = rules.controlSize ? LayoutSizesOf(child, axis) : LayoutSizes{own, own, 0};
    if (rules.expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

float LinearGroup::ScaleOf(const RectTransform& child, int axis) const {
    return RulesAlong(axis).useScale ? child.LocalScale()[axis] : 1;
}

void LinearGroup::Measure(int axis) {
    LayoutGroup::Measure(axis);

    const bool along = axis == MainAxis();
    LayoutSizes totals{0, 0, 0};
    float gap = 0;
    for (const Ref<RectTransform>& child : LayoutChildren()) {
        if (!child) continue;
        const LayoutSizes sizes = ChildSizes(*child, axis, RulesAlong(axis));
        const float scale = ScaleOf(*child, axis);
        const auto add = [&](float& total, float size, float before) {
            total = along ? total + before + size * scale : std::max(total, size * scale);
        };
        add(totals.min, sizes.min, gap);
        add(totals.preferred, sizes.preferred, gap);
        add(totals.flexible, sizes.flexible, 0);
        gap = m_spacing;
    }
    const float padding = Padding().Total(axis);
    SetTotals(axis, {totals.min + padding, std::max(totals.min, totals.preferred) + padding, totals.flexible});
}

void LinearGroup::ArrangeChildren(int axis, int mainAxis) {
    if (axis == mainAxis)
        ArrangeAlong(axis);
    else
        ArrangeAcross(axis);
}

// Both walk by index: resizing a child runs its code, which may destroy a sibling or lay the group out anew.

void LinearGroup::ArrangeAlong(int axis) {
    const LayoutSizes totals = SizesAlong(axis);
    const float room = GetRectTransform()->Size()[axis];
    const float spare = std::max(room - totals.preferred, 0.0f);
    const float sparePerFlexible = totals.flexible > 0 ? spare / totals.flexible : 0;
    const float growth = InverseLerp(totals.min, totals.preferred, room);

    float start = Padding().Leading(axis);
    if (spare > 0 && totals.flexible == 0) start = StartOffset(axis, totals.preferred - Padding().Total(axis));
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<RectTransform> child = LayoutChildren()[i];
        if (!child) continue;
        const LayoutSizes sizes = ChildSizes(*child, axis, RulesAlong(axis));
        const float length = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * sparePerFlexible;
        const float step = length * ScaleOf(*child, axis) + m_spacing;
        PlaceInSlot(child, axis, start, length);
        start += step;
    }
}

void LinearGroup::ArrangeAcross(int axis) {
    const float room = GetRectTransform()->Size()[axis];
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<RectTransform> child = LayoutChildren()[i];
        if (!child) continue;
        const LayoutSizes sizes = ChildSizes(*child, axis, RulesAlong(axis));
        const float length =
            Clamp(room - Padding().Total(axis), sizes.min, sizes.flexible > 0 ? room : sizes.preferred);
        PlaceInSlot(child, axis, StartOffset(axis, length * ScaleOf(*child, axis)), length);
    }
}

void LinearGroup::PlaceInSlot(const Ref<RectTransform>& child, int axis, float start, float length) {
    const float scale = ScaleOf(*child, axis);
    if (RulesAlong(axis).controlSize) return PlaceChild(child, axis, start, length, scale);
    const float inset = (length - child->SizeDelta()[axis]) * SpareShare(ChildAlignment())[axis];
    PlaceChild(child, axis, start + inset, std::nullopt, scale);
}

void LinearGroup::PlaceChild(const Ref<RectTransform>& child, int axis, float start, std::optional<float> size,
                             float scale) {
    RectTransform& rect = *child;
    rect.SetAnchoredPosition(AnchorChild(child, axis, start, size, scale));
}

Vector2 LinearGroup::AnchorChild(const Ref<RectTransform>& child, int axis, float start, std::optional<float> size,
                                 float scale) {
    using enum DrivenValues;
    Drive(child, Anchors | (axis == 0 ? AnchoredX : AnchoredY) | (!size ? None : axis == 0 ? SizeX : SizeY));

    RectTransform& rect = *child;
    rect.SetAnchors({0, 1}, {0, 1});
    if (size) rect.SetSizeAlong(axis, *size);
    return PositionStartingAt(rect, axis, start, scale);
}

}  // namespace vokri::engine
