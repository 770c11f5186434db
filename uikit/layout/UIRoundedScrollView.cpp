/*
 * Keeps children on a turntable and draws the larger ones over the smaller. One list holds the
 * ring order, which decides each child's angle, and a second holds the same children in drawing
 * order. Adding or removing a child changes both lists, recomputes the step and marks the layout;
 * UpdateRadian then poses and sorts the children.
 */
#include "uikit/layout/UIRoundedScrollView.h"

#include <algorithm>

#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIRoundedScrollView::Describe(Type<UIRoundedScrollView>& type) {
    type.Base<UICarousel>()
        .Field("m_fStartAngleOffset", &UIRoundedScrollView::m_fStartAngleOffset)
        .Field("m_listChilds", &UIRoundedScrollView::m_listChilds);
}

void UIRoundedScrollView::AddChild(const Ref<RectTransform>& child) {
    if (std::ranges::count(m_listChilds, child) > 0) {
        child->SetAsLastSibling();
        return;
    }
    child->SetParent(GetTransform());
    child->SetLocalScale(Vector3(1));
    m_listChilds.push_back(child);
    m_listSortChilds.push_back(child);
    SpreadEvenly();
    SetDirtyCaching();
}

void UIRoundedScrollView::RemoveChild(const Ref<RectTransform>& child, bool bDestory) {
    // Copied, as the argument may be an element of the list.
    const Ref<RectTransform> leaving = child;
    // Erasing does nothing for a child that is not on the ring, yet the child is still destroyed
    // or hidden below.
    std::erase(m_listChilds, leaving);
    std::erase(m_listSortChilds, leaving);
    if (leaving && bDestory)
        Destroy(leaving->Object());
    else if (leaving)
        leaving->Object()->SetActive(false);
    SpreadEvenly();
    SetDirtyCaching();
}

void UIRoundedScrollView::UpdateRadian(float fRadian) {
    // Has to come first, as both the loop and the sort below dereference every entry.
    DropDestroyedChildren();
    if (m_listChilds.empty()) return;
    m_fAngle = fRadian * kRadToDeg;

    const Vector3 size = m_bounds.Size();
    for (size_t i = 0; i < m_listChilds.size(); ++i) {
        const Pose pose = PoseOf(m_fDeltaRadian * i, fRadian);
        m_listChilds[i]->SetAnchoredPosition(GetPointByRadian(size.x, size.y, startRadianOffset() + pose.radian));
        m_listChilds[i]->SetLocalScale(Vector3(pose.scale));
    }

    // Sorts by the scales just set, smallest first, so that the largest child becomes the last
    // sibling and is drawn on top. Being stable, the sort keeps children of equal scale from
    // swapping places.
    std::ranges::stable_sort(m_listSortChilds,
                             [this](const auto& x, const auto& y) { return DepthComparison(*x, *y) < 0; });
    // By index: whoever hears of the new order may change the ring.
    for (size_t i = 0; i < m_listSortChilds.size(); ++i)
        if (const Ref<RectTransform> child = m_listSortChilds[i]) child->SetAsLastSibling();
}

// Yields -1, 0 or 1: scales of 0.8 and 1 give 0 - 1, so the smaller child sorts first.
int UIRoundedScrollView::DepthComparison(const RectTransform& x, const RectTransform& y) const {
    return (x.LocalScale().x > y.LocalScale().x) - (x.LocalScale().x < y.LocalScale().x);
}

void UIRoundedScrollView::SetDirty() {
    // Passes the present step through Directed again, so that its sign follows a changed
    // direction.
    if (IsActive()) UpdateDeltaRadian();
    UICarousel::SetDirty();
}

void UIRoundedScrollView::Rebuild(RebuildStage stage) {
    const Bounds before = m_bounds;
    UICarousel::Rebuild(stage);
    // Children that came before the ring had its size would otherwise stay heaped in the middle until it is turned.
    if (m_bounds != before) UpdateRadian();
}

void UIRoundedScrollView::OnScroll(const PointerEvent& event) {
    UICarousel::OnScroll(event);
    // Leaves Glide no speed to coast on once the scrolling ends.
    if (m_bScrolling) m_fVelocity = 0;
}

void UIRoundedScrollView::OnRestored() {
    // Only the ring order is registered in Describe, so the drawing order and the step are derived
    // from it here.
    m_listSortChilds = m_listChilds;
    SpreadEvenly();
}

void UIRoundedScrollView::Glide(float seconds) {
    if (m_bScrolling || m_fVelocity == 0) return;
    AddRadian(Coast(seconds));
    UpdateRadian();
}

void UIRoundedScrollView::SpreadEvenly() {
    // Five children stand 72 degrees apart. An empty ring keeps its old step, which avoids
    // dividing by zero.
    if (!m_listChilds.empty()) UpdateDeltaRadian(kFullTurn / m_listChilds.size());
}

void UIRoundedScrollView::DropDestroyedChildren() {
    std::erase(m_listSortChilds, nullptr);
    // Respaces only if a child was really dropped; otherwise a step set through UpdateDeltaRadian
    // would be lost at each layout.
    if (std::erase(m_listChilds, nullptr) > 0) SpreadEvenly();
}

}  // namespace vokri::DudoDod::UIWidgetKit
