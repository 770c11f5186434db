/*
 * Derives a rectangle and local position from anchors, pivot, size delta and anchored position.
 * Setters store their values and call Refresh, which works in two passes: Solve updates this
 * rectangle and those below, then AnnounceResize sends the notices. Listeners thus never see a
 * half-updated subtree. Moves made through the local position take the opposite way, as OnMoved
 * recomputes the anchored position from it.
 */
#include "platform/ui/canvas/RectTransform.h"

#include "platform/ui/canvas/UiComponent.h"
#include "platform/ui/layout/Layout.h"

namespace vokri::engine {
namespace {

/// Stays within the children even when `visit` changes them.
template <class Visit>
void ForEachChildRect(const Transform& parent, Visit visit) {
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (const Ref<RectTransform> child = parent.Child(i).As<RectTransform>()) visit(*child);
}

// True only when the field took a new value. NaN and infinity are refused and leave the field as
// it was.
bool Store(Vector2& field, Vector2 value) {
    return IsFinite(value) && std::exchange(field, value) != value;
}

}  // namespace

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Base<Transform>()
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

Ref<RectTransform> RectTransform::Create(std::string name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    if (parent) object->SetLayer(parent->Object()->Layer());
    const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
    // Attaching may have derived an anchored position from the previous pose; this puts the pivot
    // on the anchors.
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const bool minChanged = Store(m_anchorMin, min);
    // Both corners are stored before the test, so a change of the first cannot short-circuit the
    // second.
    if (Store(m_anchorMax, max) || minChanged) Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (Store(m_pivot, pivot)) Refresh();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    if (Store(m_sizeDelta, delta)) Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (Store(m_anchoredPosition, position)) Refresh();
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    if (!IsFinite(position)) return;
    // Solve preserves the local z, so it has to be stored here, even when x and y stay the same.
    StoreLocalPosition({Vector2(LocalPosition()), position.z});
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // OffsetMin already uses the new size delta here, so the call ends early only if neither
    // corner moves. Offsets of 10 and -20 with a pivot of 0.5 give a size delta of -30 and an
    // anchored position of -5.
    if (!Store(m_sizeDelta, max - min) && min == OffsetMin()) return;
    Store(m_anchoredPosition, min + (max - min) * m_pivot);
    Refresh();
}

void RectTransform::SetSizeAlong(int axis, float size) {
    Vector2 delta = m_sizeDelta;
    // The anchors already contribute part of the length: in a parent 200 wide with anchors 0 and
    // 1, a size of 150 needs a delta of -50.
    delta[axis] = size - ParentRect().Size()[axis] * (m_anchorMax[axis] - m_anchorMin[axis]);
    SetSizeDelta(delta);
}

void RectTransform::DockTo(Edge edge, float inset, float size) {
    if (!IsFinite(Vector2(inset, size))) return;
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool high = edge == Edge::Top || edge == Edge::Right;
    m_anchorMin[axis] = m_anchorMax[axis] = high ? 1 : 0;
    m_sizeDelta[axis] = size;
    // The position leads to the pivot, not to the docked edge. Docking right with inset 10, size
    // 40 and pivot 0.5 gives -30, which puts the right edge at -10.
    m_anchoredPosition[axis] = high ? -inset - size * (1 - m_pivot[axis]) : inset + size * m_pivot[axis];
    Refresh();
}

void RectTransform::FillParent() {
    m_anchorMin = m_sizeDelta = m_anchoredPosition = {0, 0};
    m_anchorMax = {1, 1};
    Refresh();
}

Rect RectTransform::RectInParent() const {
    return {m_rect.x + LocalPosition().x, m_rect.y + LocalPosition().y, m_rect.width, m_rect.height};
}

RectTransform::Corners RectTransform::LocalCorners() const {
    const Vector2 min = m_rect.Min(), max = m_rect.Max();
    return {Vector3(min, 0), Vector3(min.x, max.y, 0), Vector3(max, 0), Vector3(max.x, min.y, 0)};
}

RectTransform::Corners RectTransform::WorldCorners() const {
    Corners corners = LocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

void RectTransform::OnMoved() {
    // The inverse of the position step in Solve; both must use the same anchor point.
    m_anchoredPosition = Vector2(LocalPosition()) - AnchorPoint(ParentRect());
}

void RectTransform::OnAttached(bool keepWorldPose) {
    if (keepWorldPose) OnMoved();
    Solve();
    // When this replaces a plain transform, the children's parent gains a size although `m_rect` stays as it is.
    ForEachChildRect(*this, [](RectTransform& child) { child.Solve(); });
    AnnounceResize();
    // The children were solved even if this rectangle kept its value, in which case the call above
    // stops before reaching them.
    ForEachChildRect(*this, [](RectTransform& child) { child.AnnounceResize(); });
}

void RectTransform::OnEnable() {
    MarkForLayout(this);
}

void RectTransform::OnDisable() {
    MarkForLayout(this);
}

Rect RectTransform::ParentRect() const {
    const Ref<RectTransform> parent = Parent().As<RectTransform>();
    return parent ? parent->m_rect : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
    return parent.Min() + parent.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::Refresh() {
    Solve();
    AnnounceResize();
}

void RectTransform::Solve() {
    const Rect parent = ParentRect();
    StoreLocalPosition({AnchorPoint(parent) + m_anchoredPosition, LocalPosition().z});

    const Vector2 size = parent.Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Children depend on this rectangle but not on its position, so a mere move ends here.
    if (std::exchange(m_rect, rect) == rect) return;
    m_resized = true;
    ForEachChildRect(*this, [](RectTransform& child) { child.Solve(); });
}

void RectTransform::AnnounceResize() {
    // The flag is cleared before any listener runs, so a resize made by a listener raises a notice
    // of its own.
    if (!std::exchange(m_resized, false)) return;
    if (IsActiveAndEnabled()) MarkForLayout(this);
    UiComponent::NotifyObject(*this, &UiComponent::OnRectResized);
    // A listener may have destroyed this object.
    if (!IsDestroyed()) ForEachChildRect(*this, [](RectTransform& child) { child.AnnounceResize(); });
}

void DrivenTracker::Add(const Ref<Component>& driver, const Ref<RectTransform>& rect, DrivenValues values) {
    if (!rect) return;
    m_driver = driver;
    // Further values from the same driver are added to the earlier ones; a new driver starts
    // afresh.
    rect->m_driven = rect->m_driver == driver ? rect->m_driven | values : values;
    rect->m_driver = driver;
    m_rects.push_back(rect);
}

void DrivenTracker::Clear() {
    for (const Ref<RectTransform>& rect : m_rects)
        if (rect && rect->m_driver == m_driver) rect->m_driver = nullptr;
    m_rects.clear();
}

}  // namespace vokri::engine
