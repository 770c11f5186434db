/*
 * Shows a long list with a limited pool of cells, which are moved along as the content scrolls. A
 * coroutine sets the list up: it measures the view, fixes the size of the pool and ends in
 * `SetNumItems`, which makes the cells, sizes the content and renders. Later movement arrives
 * through `OnValueChanged`. `UpdatePosition` then turns the content's offset into a first line,
 * deals cells out to the indices from there on, and shows them. Cells are matched by a virtual
 * index that counts on across the wrap of a loop, while listeners get the wrapped one.
 */
#include "uikit/scroll/ScrollView.h"

#include <algorithm>

#include "platform/base/Number.h"
#include "platform/device/Application.h"
#include "platform/scene/Time.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/layout/Fitters.h"
#include "scenekit/tween/TweenerEase.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

// In content units: an automatic scroll jumps over a remainder this small and ends.
constexpr float kArrivalDistance = 1;
constexpr float kRestingSpringSpeed = 1;
// Compared with the squared length of the velocity, which saves a root. A speed of 3 along one
// axis gives 9 and stops; 4 gives 16 and goes on.
constexpr float kRestingCoastSpeedSquared = 10;

[[noreturn]] void ThrowNotImplemented(const std::string& operation) {
    throw std::logic_error("ScrollView." + operation + " is not implemented.");
}

}  // namespace

void ScrollView::AttachSnap::Describe(Type<AttachSnap>& type) {
    type.Field("VelocityThreshold", &AttachSnap::VelocityThreshold).Field("Duration", &AttachSnap::Duration);
}

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Base<ScrollWidget>()
        .Field("m_Prefab", &ScrollView::m_Prefab)
        .Field("m_NumItems", &ScrollView::m_NumItems)
        .Field("m_MotionType", &ScrollView::m_MotionType)
        .Field("m_Margin", &ScrollView::m_Margin)
        .Field("m_FixedCount", &ScrollView::m_FixedCount)
        .Field("m_ItemSize", &ScrollView::m_ItemSize)
        .Field("m_Space", &ScrollView::m_Space)
        .Field("m_Loop", &ScrollView::m_Loop)
        .Field("m_AutoAttach", &ScrollView::m_AutoAttach)
        .Field("m_AttachSnap", &ScrollView::m_AttachSnap)
        .Field("m_ScaleCurve", &ScrollView::m_ScaleCurve)
        .Field("m_ScaleAnimation", &ScrollView::m_ScaleAnimation)
        .Field("m_OnItemRender", &ScrollView::m_OnItemRender)
        .Method("SetNumItems", &ScrollView::SetNumItems)
        .Method("SetLoop", &ScrollView::SetLoop)
        .Method("ResetList", &ScrollView::ResetList)
        .Method("RefreshList", &ScrollView::RefreshList)
        .Method("BackTop", &ScrollView::BackTop);
}

void ScrollView::OnDestroy() {
    ScrollWidget::OnDestroy();
    // The render event belongs to this class, so it is cleared here and not with the base's own
    // event.
    m_OnItemRender.Clear();
}

// Setting up

void ScrollView::OnArrangeView() {
    // Only a queued element hears that the layout is complete, and this may be the one that gives the view a size.
    if (!m_HasInit) Rebuilds::QueueLayout(this);
}

void ScrollView::LayoutComplete() {
    // An unfinished set-up must not be started over by each layout that completes meanwhile. While
    // the view has no area nothing starts, and a later layout can still do it.
    if (!IsActive() || m_HasInit || !m_Rebuild.IsDone()) return;
    if (const Vector2 size = viewRect()->Size(); size.x > 0 && size.y > 0) ResetList();
}

void ScrollView::ResetList() {
    // Dropping a set-up that is still waiting makes several calls in one frame end in a single new
    // set of cells.
    m_Rebuild.Stop();
    m_Rebuild = StartRoutine(RebuildList());
}

Routine ScrollView::RebuildList() {
    // A list that is already set up goes straight to the end of this frame; any other waits one
    // frame more.
    if (!IsSetUp()) co_await NextFrame();
    co_await EndOfFrame();
    SetUp();
}

// The order matters: the template gives the item size, that size gives the pool's limit, and
// `SetNumItems` needs both.
void ScrollView::SetUp() {
    content()->SetAnchors({0, 1}, {0, 1});
    content()->SetPivot({0, 1});
    SetPrefab(m_Prefab);
    // The extra line covers the one that is partly scrolled out. A view of 450 with cells of 90
    // and a space of 10 gives 5 + 1 = 6 lines, so 18 cells at three per line. A cell size of zero
    // gives no cells and avoids the division.
    const int64_t lines = GetCellSize() > 0 ? int64_t{CeilToInt(GetViewSize() / GetCellSize())} + 1 : 0;
    m_MaxInit = m_FixedCount * lines;
    // This class sizes the content and places the cells itself, so a fitter or a layout group on
    // the content would work against it.
    if (const Ref<ContentFitter> fitter = content()->GetComponent<ContentFitter>()) fitter->SetEnabled(false);
    if (const Ref<LayoutGroup> group = content()->GetComponent<LayoutGroup>()) group->SetEnabled(false);
    // Must come before `SetNumItems`, which otherwise only stores the count and returns.
    m_HasInit = true;
    SetNumItems(m_NumItems);
}

void ScrollView::SetPrefab(const Ref<RectTransform>& rt) {
    for (const ItemInfo& cell : m_VirtualItems)
        if (cell.transform) Destroy(cell.transform->Object());
    m_VirtualItems.clear();
    m_Prefab = rt;
    m_ItemSize = m_Prefab ? m_Prefab->SizeDelta() : Vector2(0);
    if (m_Prefab) m_Prefab->Object()->SetActive(false);
}

void ScrollView::SetNumItems(uint32_t num) {
    m_NumItems = num;
    if (!Application::Get().isPlaying || !IsSetUp()) return;
    // A looping list needs the whole pool even for few items, since they repeat: 3 items in 6
    // cells show as 0, 1, 2, 0, 1, 2.
    GrowTo(m_Loop ? m_MaxInit : std::min<int64_t>(num, m_MaxInit));
    SizeContent();
    UpdatePosition(true);
}

void ScrollView::SetLoop(bool isLoop) {
    // The pool is not cut down when looping ends; `AssignCells` leaves the cells that are not
    // needed inactive.
    if (isLoop) GrowTo(m_MaxInit);
    // Only a list that does not loop has a leading margin, so no cell can stay where it is.
    if (std::exchange(m_Loop, isLoop) != isLoop)
        for (ItemInfo& cell : m_VirtualItems) cell.virtualIndex = ItemInfo::kNoIndex;
    UpdatePosition(true);
}

Ref<RectTransform> ScrollView::CreateItem() {
    if (!m_Prefab) return nullptr;
    const Ref<RectTransform> item = Instantiate(m_Prefab->Object())->GetComponent<RectTransform>();
    item->SetParent(content());
    item->SetLocalPosition(Vector3(0));
    item->SetLocalScale(Vector3(1));
    return item;
}

// Only adds cells, up to the given count. Cells whose object is gone are dropped first, so that
// they are replaced too.
void ScrollView::GrowTo(int64_t cellCount) {
    std::erase_if(m_VirtualItems, [](const ItemInfo& cell) { return !cell.transform; });
    while (std::ssize(m_VirtualItems) < cellCount) {
        const Ref<RectTransform> item = CreateItem();
        // Without a template the count would never be reached and the loop would not end.
        if (!item) return;
        item->SetAnchors({0, 1}, {0, 1});
        // With the pivot in the middle, `Place` can work with cell centres, and scaling leaves the
        // centre where it is.
        item->SetPivot({0.5f, 0.5f});
        item->Object()->SetActive(false);
        m_VirtualItems.push_back({.transform = item});
    }
}

void ScrollView::SizeContent() {
    const auto span = [this](int axis, int64_t cells, int64_t gaps) {
        return m_ItemSize[axis] * cells + m_Margin.Total(axis) + m_Space[axis] * gaps;
    };
    const int along = Axis(), across = 1 - along;
    const int64_t perLine = m_FixedCount;
    // Rounds up, so that a last line that is partly filled counts: 7 items at three per line give
    // (7 + 2) / 3 = 3 lines.
    const int64_t lines = perLine == 0 ? 0 : (m_NumItems + perLine - 1) / perLine;

    Vector2 size;
    size[along] = span(along, lines, lines - 1);
    // Across the motion the content is at least as wide as the view.
    size[across] = std::max(viewRect()->Size()[across], span(across, perLine, std::max<int64_t>(perLine - 1, 0)));
    content()->SetSizeDelta(size);
}

// Lines

int64_t ScrollView::GetLoopPosition(int64_t index, int64_t length) {
    // The remainder of a negative index is negative, hence the second step: for -1 and a length of
    // 5 it is -1, then -1 + 5 = 4.
    return length <= 0 ? 0 : (index % length + length) % length;
}

float ScrollView::GetCellSize(int axis) const {
    if (axis < -1 || axis > 1) throw std::out_of_range("The axis of a cell size is -1, 0 or 1");
    return (m_ItemSize + m_Space)[axis == -1 ? Axis() : axis];
}

int ScrollView::GetLoopIndex(float offset) const {
    if (!content()) return 0;
    const float position = RoundToInt(content()->AnchoredPosition()[Axis()]) + offset;
    // Scrolling on moves vertical content up, to a greater y, but horizontal content left, to a
    // smaller x. The sign is turned so that `passed` grows towards the end in both cases.
    float passed = vertical() ? position : -position;
    if (!m_Loop) passed = passed > 0 ? std::max(0.0f, passed - m_Margin.Leading(Axis())) : 0;
    return FloorToInt(DivideOrZero(passed, GetCellSize()));
}

int ScrollView::GetClosestLoopIndex(int index) const {
    if (!m_Loop) return index;
    const int64_t count = m_NumItems;
    int64_t lines = GetLoopPosition(index, count) - GetLoopPosition(m_CurLine, count);
    if (std::abs(lines) > count / 2) lines += lines > 0 ? -count : count;
    return ToInt(m_CurLine + lines);
}

Vector2 ScrollView::CalculateClosestPosition(int target) const {
    const int axis = Axis();
    const float onward = vertical() ? 1 : -1;
    const float line =
        target == kNearestLine ? GetLoopIndex(onward * 0.5f * GetCellSize()) : GetClosestLoopIndex(target);
    const float passed = m_ItemSize[axis] * line + m_Space[axis] * (line - 1) + (m_Loop ? 0 : m_Margin.Leading(axis));
    return OnAxisOnly(Vector2(onward * passed));
}

// Cells

void ScrollView::UpdatePosition(bool forceRender) {
    const int line = GetLoopIndex(0);
    // The new line is stored before the cells change, so a render listener that calls
    // `GetClosestLoopIndex` already counts from it.
    if (std::exchange(m_CurLine, line) == line && !forceRender) return;
    AssignCells(forceRender);
    ShowCells();
}

void ScrollView::AssignCells(bool forceRender) {
    const int64_t start = int64_t{m_FixedCount} * m_CurLine;
    const int64_t capacity = m_FixedCount == 0 ? 0 : m_MaxInit;
    // A looping window may run past the count or start below zero; `Number` wraps its indices.
    const int64_t end = m_Loop ? start + capacity : std::min<int64_t>(start + capacity, m_NumItems);

    std::unordered_map<int64_t, ItemInfo*> kept;
    std::vector<ItemInfo*> free;
    for (ItemInfo& cell : m_VirtualItems) {
        if (!cell.transform) continue;
        cell.active = cell.virtualIndex >= start && cell.virtualIndex < end;
        cell.renderable = false;
        if (cell.active) {
            kept[cell.virtualIndex] = &cell;
        } else {
            // A hidden cell misses this rendering, so it must not come back later as if it were up to date.
            if (forceRender) cell.virtualIndex = ItemInfo::kNoIndex;
            free.push_back(&cell);
        }
    }

    auto nextFree = free.begin();
    for (int64_t index = start; index < end; ++index) {
        if (const auto found = kept.find(index); found != kept.end()) {
            // A kept cell stays where it was placed and is numbered again just to have its render
            // event raised.
            if (forceRender) Number(*found->second, index);
        } else if (nextFree != free.end()) {
            ItemInfo& cell = **nextFree++;
            Place(cell, index);
            Number(cell, index);
        }
    }
}

void ScrollView::Place(ItemInfo& cell, int64_t index) {
    const int64_t column = GetLoopPosition(index, m_FixedCount);
    const int64_t line = (index - column) / m_FixedCount;
    const Vector2 slot = vertical() ? Vector2(column, line) : Vector2(line, column);
    // In a horizontal list the top margin raises the cells. That is odd, but content may rely on it.
    Vector2 margin(m_Margin.left, vertical() ? -m_Margin.top : m_Margin.top);
    if (m_Loop) margin[Axis()] = 0;
    cell.transform->SetAnchoredPosition(((slot + 0.5f) * m_ItemSize + slot * m_Space) * Vector2(1, -1) + margin);
}

void ScrollView::Number(ItemInfo& cell, int64_t index) {
    cell.virtualIndex = index;
    cell.actualIndex = ToInt(GetLoopPosition(index, m_NumItems));
    if (m_NumItems > 0) cell.transform->Object()->SetName(engine::ToText(cell.actualIndex));
    cell.active = cell.renderable = true;
}

// By index and on copies: a listener may change the count or the template, which runs or empties a pass of its own.
void ScrollView::ShowCells() {
    for (size_t i = 0; i < m_VirtualItems.size(); ++i) {
        const ItemInfo cell = m_VirtualItems[i];
        if (!cell.transform) continue;
        // Cleared before the event is raised. If the listener starts a pass of its own, that pass
        // renders the later cells and this loop does not render them twice.
        m_VirtualItems[i].renderable = false;
        cell.transform->Object()->SetActive(cell.active);
        if (cell.renderable) m_OnItemRender(cell.actualIndex, cell.transform);
    }
}

void ScrollView::ScaleCells() {
    for (const ItemInfo& cell : m_VirtualItems) {
        if (!cell.active || !cell.transform) continue;
        // The centre is measured from the view's pivot, so in a view of 400 a cell 200 away takes
        // its scale from the curve at 0.5.
        const float center = RectUtility::BoundsIn(*viewRect(), *cell.transform).center[Axis()];
        cell.transform->SetLocalScale(
            Vector3(m_ScaleAnimation.Evaluate(DivideOrZero(std::abs(center), GetViewSize()))));
    }
}

void ScrollView::OnValueChanged() {
    UpdatePosition(false);
    // Runs after the cells have their places, and also when the first line is the same, because
    // any movement changes their distances.
    if (m_ScaleCurve) ScaleCells();
}

// Moving by itself

float ScrollView::EaseInOutCubic(float start, float end, float value) {
    return EaseManager::EasingFromType(start, end, value, EaseType::InOutCubic);
}

void ScrollView::ScrollTo(int index, float duration) {
    // Left-over speed would otherwise carry the content on once the automatic scroll has ended.
    m_Velocity = {0, 0};
    autoScrollState = {true, duration, Time::Real(), CalculateClosestPosition(index)};
}

Vector2 ScrollView::OffsetAfter(Vector2 delta) const {
    if (movementType() == MovementType::Unrestricted) return {0, 0};
    // Works on the boxes as last measured, so `UpdateBounds` must have run since the content last
    // moved.
    return OnAxisOnly(OffsetIntoView(m_ContentBounds, m_ViewBounds, delta, /*tolerance=*/0));
}

// An automatic scroll comes first, even during a drag. Otherwise content outside its limits snaps
// to a line or springs back if the movement is elastic, and the rest coasts as long as inertia is
// on.
void ScrollView::Advance(float deltaTime, Vector2 offset) {
    if (autoScrollState.Enable) return AdvanceAutoScroll();
    if (m_Dragging || (offset == Vector2(0) && m_Velocity == Vector2(0))) return;

    const bool stretched = movementType() == MovementType::Elastic && offset != Vector2(0);
    if (stretched && m_AutoAttach) return ScrollTo(kNearestLine, m_AttachSnap.Duration);
    if (!stretched && !inertia()) return StopMovement();

    Vector2 position = stretched ? SpringBack(deltaTime, offset) : Coast(deltaTime);
    // Also the case when `Coast` has just called `ScrollTo`, which clears the velocity: the
    // coasting step is dropped, and the automatic scroll takes over in the next frame.
    if (m_Velocity == Vector2(0)) return;
    if (movementType() == MovementType::Clamped) position += OffsetAfter(position - content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollView::AdvanceAutoScroll() {
    // `BackTop` passes a duration of 0. The smallest positive number keeps 0 / 0 out, and the
    // progress is 1 as soon as the clock has moved.
    const float duration = std::max(autoScrollState.Duration, std::numeric_limits<float>::min());
    const float progress = Clamp01((Time::Real() - autoScrollState.StartTime) / duration);
    const Vector2 end = autoScrollState.EndScrollPosition;
    // Eases from the present position, not from where the scroll began, so the steps add up faster
    // than the plain curve: at half time it covers half of what is still left.
    Vector2 position = Lerp(content()->AnchoredPosition(), end, EaseInOutCubic(0, 1, progress));
    if (std::abs((end - position)[Axis()]) <= kArrivalDistance) {
        position = end;
        autoScrollState.Enable = false;
    }
    SetContentAnchoredPosition(position);
}

Vector2 ScrollView::SpringBack(float deltaTime, Vector2 offset) {
    Vector2 position = content()->AnchoredPosition();
    for (const int axis : {0, 1}) {
        // A reference, so that the speed `SmoothDamp` leaves here is carried into the next frame.
        float& speed = m_Velocity[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity(), deltaTime);
        if (std::abs(speed) < kRestingSpringSpeed) speed = 0;
    }
    return position;
}

Vector2 ScrollView::Coast(float deltaTime) {
    for (const int axis : {0, 1}) m_Velocity[axis] = Decelerated(m_Velocity[axis], decelerationRate(), deltaTime);
    if (glm::dot(m_Velocity, m_Velocity) < kRestingCoastSpeedSquared) m_Velocity = {0, 0};
    const Vector2 position = content()->AnchoredPosition() + m_Velocity * deltaTime;
    // Tested only while the list still moves, as `Advance` leaves a resting one alone. `ScrollTo`
    // picks the line from where the content lies now, without this frame's step.
    if (m_AutoAttach && glm::length(m_Velocity) < m_AttachSnap.VelocityThreshold)
        ScrollTo(kNearestLine, m_AttachSnap.Duration);
    return position;
}

void ScrollView::ScrollToStart(bool, float, ScrollComplete) {
    ThrowNotImplemented("ScrollToStart");
}

void ScrollView::ScrollToEnd(bool, float, ScrollComplete) {
    ThrowNotImplemented("ScrollToEnd");
}

void ScrollView::ScrollToPosition(float, bool, float, ScrollComplete) {
    ThrowNotImplemented("ScrollToPosition");
}

void ScrollView::ScrollToNormalizedPosition(float, bool, float, ScrollComplete) {
    ThrowNotImplemented("ScrollToNormalizedPosition");
}

// Pointers

void ScrollView::OnPotentialDrag(const PointerEvent& event) {
    // Ends coasting only; the state of an automatic scroll is not touched.
    if (event.IsPrimary()) StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (event.IsPrimary() && IsActive()) StartDrag(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (event.IsPrimary() && IsActive()) FollowDrag(event);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    // Needs no active list, so a drag cannot outlast its release.
    if (event.IsPrimary()) m_Dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (IsActive()) FollowWheel(event);
}

}  // namespace vokri::DudoDod::UIWidgetKit
