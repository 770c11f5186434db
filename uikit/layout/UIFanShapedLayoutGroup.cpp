/*
 * Spreads children at even angular steps along an ellipse and reports the size they need.
 * Measuring and arranging take their places from the same two helpers, so they agree, and no place
 * is stored between calls. The drag handler moves the middle of the arc and then marks the layout,
 * which is what brings the children to their new places.
 */
#include "uikit/layout/UIFanShapedLayoutGroup.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIFanShapedLayoutGroup::Describe(Type<UIFanShapedLayoutGroup>& type) {
    using Group = UIFanShapedLayoutGroup;
    type.Base<LayoutGroup>()
        .Field("m_FanAxisVector", &Group::m_FanAxisVector)
        .Field("m_ChildRectAlignment", &Group::m_ChildRectAlignment)
        .Field("m_fStartAngle", &Group::m_fStartAngle)
        .Field("m_fAngleArea", &Group::m_fAngleArea)
        .Field("FanCenterXOffset", &Group::FanCenterXOffset);
}

void UIFanShapedLayoutGroup::SetAngleArea(float area) {
    m_fAngleArea = area;
    MarkLayoutDirty();
}

void UIFanShapedLayoutGroup::Measure(int axis) {
    LayoutGroup::Measure(axis);
    const std::vector<Ref<RectTransform>>& children = LayoutChildren();
    float reach = -kInfinity;
    for (size_t i = 0; i < children.size(); ++i)
        if (const Ref<RectTransform>& child = children[i])
            reach = std::max(reach, PlaceOf(i)[axis] + child->SizeDelta()[axis] * child->LocalScale()[axis] / 2);
    // Doubling the furthest edge gives a size that reaches it when centred on 0: an edge at 150
    // asks for 300. Without children the reach is still infinite, and the size of the ellipse
    // stands in.
    SetTotals(axis, {m_FanAxisVector[axis], std::isinf(reach) ? m_FanAxisVector[axis] : 2 * reach, 0});
}

void UIFanShapedLayoutGroup::Arrange(int) {
    const bool turned = m_ChildRectAlignment == ChildRectAlignment::RotateAliasFanCenter;
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<RectTransform> child = LayoutChildren()[i];
        // A null child still uses up its angle, since AngleOf counts the whole list.
        if (!child) continue;
        child->SetEulerAngles({0, 0, turned ? AngleOf(i) : 0});
        child->SetAnchoredPosition(PlaceOf(i));
    }
}

float UIFanShapedLayoutGroup::AngleOf(size_t child) const {
    const size_t count = LayoutChildren().size();
    // Three children, a middle of 0 and an arc of 60 give 30, 0 and -30. A lone child takes the
    // middle, which also avoids a division by zero.
    return count < 2 ? m_fStartAngle : m_fStartAngle + m_fAngleArea / 2 - child * m_fAngleArea / (count - 1);
}

Vector2 UIFanShapedLayoutGroup::PlaceOf(size_t child) const {
    return PointOnEllipse(m_FanAxisVector, AngleOf(child) * kDegToRad) - Vector2(FanCenterXOffset, 0);
}

void FanDragView::Describe(Type<FanDragView>& type) {
    type.Base<Component>()
        .Field("uIFanShapedLayoutGroup", &FanDragView::uIFanShapedLayoutGroup)
        .Field("scrollFactor", &FanDragView::scrollFactor);
}

void FanDragView::OnDrag(const PointerEvent& event) {
    if (!uIFanShapedLayoutGroup) {
        Log::Error("FanDragView.OnDrag => " + Name() + " has no UIFanShapedLayoutGroup");
        return;
    }
    // Near a quarter turn for any ordinary drag. Content tunes the factor to that, radians taken as degrees and all.
    const float step = std::atan2(400.0f, event.delta.y);
    UIFanShapedLayoutGroup& fan = *uIFanShapedLayoutGroup;
    // SetStartAngle keeps the result within the arc but marks nothing, hence the call after it. A
    // rise of 10 at a factor of 5 adds about 7.7 degrees.
    fan.SetStartAngle(fan.StartAngle() + (event.delta.y > 0 ? step : -step) * scrollFactor);
    fan.DoSetDirty();
}

}  // namespace vokri::DudoDod::UIWidgetKit
