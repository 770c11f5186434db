/*
 * Lays children out in a line and brings each to its place either at once or with a spring. The
 * base group's placements come in through PlaceChild, and a bound list's cells come from
 * SetChildrenAlongAxis; both go through SetChildAlongAxisWithScale to SetAnchoredPosition, which
 * chooses between spring and jump. Measure has to run before Arrange, since it gathers the cells
 * that the bound axis then walks through. On an axis where the list does not move, the base
 * group's own measuring and arranging apply.
 */
#include "uikit/layout/UIHorizontalOrVerticalLayoutGroup.h"

#include "platform/device/Application.h"
#include "uikit/scroll/UIScrollView.h"
#include "uikit/tweens/UISpringPositionAxis.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

// Compared with a squared distance, which spares a square root: moves shorter than 0.01 units are
// not worth a spring.
constexpr float kShortestSlideSquared = 0.0001f;

// The spring's type stands for one axis, so a child can have a separate spring for x and for y.
template <class Spring>
void Slide(RectTransform& rect, Vector2 target, float strength) {
    const Ref<Spring> spring = Spring::Begin(rect.Object(), Vector3(target, 0), strength);
    // The target is an anchored position, so the spring has to move that and not the transform's
    // own position.
    spring->setUseAnchoredPosition(true);
    spring->setIgnoreTimeScale(true);
}

template <class Spring>
void Jump(RectTransform& rect, Vector2 target) {
    // A spring of an earlier layout would drag the child back to where that one wanted it.
    if (const Ref<Spring> spring = rect.GetComponent<Spring>()) spring->SetEnabled(false);
    rect.SetAnchoredPosition(target);
}

}  // namespace

// The bound list and the cells are not registered: the first is set through its setter, and the
// second is gathered anew by Measure.
void UIHorizontalOrVerticalLayoutGroup::Describe(Type<UIHorizontalOrVerticalLayoutGroup>& type) {
    type.Base<LinearGroup>()
        .Field("m_bAnimateSmoothly", &UIHorizontalOrVerticalLayoutGroup::m_bAnimateSmoothly)
        .Field("m_fStrength", &UIHorizontalOrVerticalLayoutGroup::m_fStrength);
}

void UIHorizontalLayoutGroup::Describe(Type<UIHorizontalLayoutGroup>& type) {
    type.Base<UIHorizontalOrVerticalLayoutGroup>().Field("m_bVerticalSmoothly",
                                                         &UIHorizontalLayoutGroup::m_bVerticalSmoothly);
}

void UIVerticalLayoutGroup::Describe(Type<UIVerticalLayoutGroup>& type) {
    type.Base<UIHorizontalOrVerticalLayoutGroup>().Field("m_bHorizontalSmoothly",
                                                         &UIVerticalLayoutGroup::m_bHorizontalSmoothly);
}

void UIHorizontalOrVerticalLayoutGroup::GetChildSizes(const Ref<RectTransform>& child, int axis, bool controlSize,
                                                      bool childForceExpand, float& min, float& preferred,
                                                      float& flexible) {
    const LayoutSizes sizes = ChildSizes(*child, axis, {.controlSize = controlSize, .expand = childForceExpand});
    min = sizes.min;
    preferred = sizes.preferred;
    flexible = sizes.flexible;
}

void UIHorizontalOrVerticalLayoutGroup::SetDirty() {
    MarkLayoutDirty();
    if (m_uiScrollView && m_uiScrollView->IsActive()) m_uiScrollView->SetContentDirty();
}

// True only on the axis along which an active list moves. For a vertical list that is axis 1,
// while axis 0 is still laid out by the base group.
bool UIHorizontalOrVerticalLayoutGroup::IsBoundAlong(int axis) const {
    if (!m_uiScrollView || !m_uiScrollView->isActiveLoop()) return false;
    return axis == 0 ? m_uiScrollView->horizontal() : m_uiScrollView->vertical();
}

void UIHorizontalOrVerticalLayoutGroup::Measure(int axis) {
    LinearGroup::Measure(axis);
    // Gathered once per layout, in the pass for axis 0. Arranging on either axis reads this same
    // list, so a pass for axis 1 alone would work with the cells of the layout before.
    if (axis == 0) CollectCells();
    if (!IsBoundAlong(axis)) return;
    const float length = m_uiScrollView->contentSize();
    // Replaces what the base has just measured on this axis, as the list knows the length of its
    // whole content and the group sees only the children present.
    SetTotals(axis, {length, length, length});
}

void UIHorizontalOrVerticalLayoutGroup::CollectCells() {
    m_ListItem.clear();
    for (const Ref<RectTransform>& child : LayoutChildren())
        if (const Ref<UIScrollViewItem> cell = child->GetComponent<UIScrollViewItem>()) m_ListItem.push_back(cell);
}

void UIHorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    if (!IsBoundAlong(axis)) return ArrangeChildren(axis, isVertical ? 1 : 0);
    // By index: anchoring a cell runs its code, which may lay the group out anew.
    for (size_t i = 0; i < m_ListItem.size(); ++i) {
        // Copied, because a layout started by the cell's code refills the vector and would leave a
        // reference into it dangling.
        const Ref<UIScrollViewItem> cell = m_ListItem[i];
        if (!cell) continue;
        const Ref<RectTransform> rect = cell->cacheRectTransform();
        // Positions count from the left or the top edge, but y points up. A cell at y -120
        // therefore goes 120 below the top, while x is taken as it is.
        const float pos = axis == 0 ? cell->anchoredPositionAxis() : -cell->anchoredPositionAxis();
        SetChildAlongAxisWithScale(rect, axis, pos, ScaleOf(*rect, axis));
    }
}

// Turns the optional size into a choice of overload. It is final, so a subclass changes placement
// by overriding the methods it calls.
void UIHorizontalOrVerticalLayoutGroup::PlaceChild(const Ref<RectTransform>& child, int axis, float start,
                                                   std::optional<float> size, float scale) {
    if (size)
        SetChildAlongAxisWithScale(child, axis, start, *size, scale);
    else
        SetChildAlongAxisWithScale(child, axis, start, scale);
}

// Passes no size to AnchorChild, unlike the overload below. A null child is ignored by both.
void UIHorizontalOrVerticalLayoutGroup::SetChildAlongAxisWithScale(const Ref<RectTransform>& rect, int axis, float pos,
                                                                   float scaleFactor) {
    if (rect) SetAnchoredPosition(rect, axis, AnchorChild(rect, axis, pos, std::nullopt, scaleFactor));
}

void UIHorizontalOrVerticalLayoutGroup::SetChildAlongAxisWithScale(const Ref<RectTransform>& rect, int axis, float pos,
                                                                   float size, float scaleFactor) {
    if (rect) SetAnchoredPosition(rect, axis, AnchorChild(rect, axis, pos, size, scaleFactor));
}

void UIHorizontalOrVerticalLayoutGroup::SetAnchoredPosition(const Ref<RectTransform>& rect, int axis,
                                                            Vector2 anchoredPosition) {
    if (!rect) return;
    // Both callers above run AnchorChild while building the argument, so the current position is
    // read after the child was anchored.
    const Vector2 way = anchoredPosition - rect->AnchoredPosition();
    // Moves along the line need only m_bAnimateSmoothly; moves across it need AnimatesAcross as
    // well. Outside play mode the child always jumps. A way of (3, 4) gives 25 and slides, but
    // (0.003, 0.004) gives 0.000025 and jumps.
    const bool slides = m_bAnimateSmoothly && (axis == MainAxis() || AnimatesAcross()) &&
                        Application::Get().isPlaying && glm::dot(way, way) >= kShortestSlideSquared;
    if (slides)
        (axis == 0 ? Slide<UISpringPositionX> : Slide<UISpringPositionY>)(*rect, anchoredPosition, m_fStrength);
    else
        (axis == 0 ? Jump<UISpringPositionX> : Jump<UISpringPositionY>)(*rect, anchoredPosition);
}

}  // namespace vokri::DudoDod::UIWidgetKit
