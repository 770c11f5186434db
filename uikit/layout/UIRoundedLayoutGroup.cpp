/*
 * Spreads children around an ellipse and reports the room that the ring takes. Measure and
 * SetLayoutRounded both ask PlaceOf for a child's place, so the reported size fits the arranged
 * ring. A null child is skipped but still uses up a step.
 */
#include "uikit/layout/UIRoundedLayoutGroup.h"

#include <algorithm>

#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIRoundedLayoutGroup::Describe(Type<UIRoundedLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("m_v2Axis", &UIRoundedLayoutGroup::m_v2Axis)
        .Field("m_startDiversion", &UIRoundedLayoutGroup::m_startDiversion)
        .Field("m_fStartAngleOffset", &UIRoundedLayoutGroup::m_fStartAngleOffset);
}

// Only the fifth entry, the middle alignment, gives the angle that was set; upper left, for one,
// gives 135.
float UIRoundedLayoutGroup::startAngleOffset() const {
    // The alignments count row by row from the upper left.
    const std::array<float, 9> byAlignment{135, 90, 45, 180, m_fStartAngleOffset, 0, 225, 270, 315};
    return byAlignment.at(static_cast<size_t>(ChildAlignment()));
}

void UIRoundedLayoutGroup::SetLayoutRounded() {
    constexpr Vector2 kMiddle{0.5f, 0.5f};
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<RectTransform> child = LayoutChildren()[i];
        if (!child) continue;
        // Read before the anchors change, since the size depends on them. Once both anchors meet
        // in one point, the size delta is the whole size.
        const Vector2 size = child->Size();
        Drive(child, DrivenValues::AnchoredPosition | DrivenValues::Anchors | DrivenValues::Pivot);
        child->SetPivot(kMiddle);
        child->SetAnchors(kMiddle, kMiddle);
        child->SetSizeDelta(size);
        child->SetAnchoredPosition(PlaceOf(i));
    }
}

void UIRoundedLayoutGroup::Measure(int axis) {
    LayoutGroup::Measure(axis);
    const std::vector<Ref<RectTransform>>& children = LayoutChildren();
    // With no child to measure these stay infinite, and the preferred size below falls back to the
    // axis.
    float low = kInfinity, high = -kInfinity;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]) continue;
        const float middle = PlaceOf(i)[axis];
        const float half = children[i]->Size()[axis] * children[i]->LocalScale()[axis] / 2;
        low = std::min(low, middle - half);
        high = std::max(high, middle + half);
    }
    // The ring is centred, so the farther side counts twice: from -60 to 50 gives a reach of 60
    // and a preferred size of 120.
    const float reach = std::max(std::abs(low), std::abs(high));
    SetTotals(axis, {m_v2Axis[axis], std::isinf(reach) ? m_v2Axis[axis] : 2 * reach, 0});
}

// Four children stand a quarter turn apart, with a negative step when clockwise. The division
// needs at least one child, which any valid index implies.
Vector2 UIRoundedLayoutGroup::PlaceOf(size_t child) const {
    const float turn = m_startDiversion == StartDiversion::Clockwise ? -kFullTurn : kFullTurn;
    return PointOnEllipse(m_v2Axis, turn / LayoutChildren().size() * child + startRadianOffset());
}

}  // namespace vokri::DudoDod::UIWidgetKit
