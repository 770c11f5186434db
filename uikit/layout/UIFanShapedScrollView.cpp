/*
 * Shows a long list through a small pool of slots that are cloned from a template and set around
 * an ellipse. The current turn gives the index of the first item in use. A layout pass derives the
 * range of items from it, marks the slots that fell outside, then places, shows and fills slots
 * one by one and restacks them. Changes to the pool end in such a pass, and so does a frame of
 * gliding. Listeners run in the middle of a pass and may start another, so passes are numbered and
 * an older one stops placing slots.
 */
#include "uikit/layout/UIFanShapedScrollView.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

// In radians. A smaller overshoot counts as none, so that rounding does not keep the ring moving
// at an end.
constexpr float kEndTolerance = 0.001f;
constexpr float kSpringRestingSpeed = 0.01f;

/// `index` within 0..length - 1, also when it is negative.
int Wrapped(int64_t index, int64_t length) {
    // The remainder of a negative index is not positive in C++, so the length is added before a
    // second remainder: -1 in a length of 5 becomes 4.
    return length == 0 ? 0 : static_cast<int>((index % length + length) % length);
}

}  // namespace

// Slots

UIFanShapedScrollView::ItemInfo::ItemInfo(const Ref<RectTransform>& slot, int key)
    : m_rectTransform(slot), m_iInitIndex(key) {
    UpdateActive();
}

void UIFanShapedScrollView::ItemInfo::UpdateIndex(int iRelativeIndex, int iVirtualIndex, uint32_t iLength) {
    m_bUsed = true;
    m_iRelativeIndex = iRelativeIndex;
    m_iVirtualIndex = iVirtualIndex;
    m_iActualIndex = Wrapped(iVirtualIndex, iLength);
}

void UIFanShapedScrollView::ItemInfo::UpdateActive() const {
    if (m_rectTransform) gameObject()->SetActive(m_bActive);
}

void UIFanShapedScrollView::ItemInfo::SetLocalPosition(Vector3 position) const {
    if (m_rectTransform) m_rectTransform->SetLocalPosition(position);
}

void UIFanShapedScrollView::ItemInfo::SetLocalScale(Vector3 scale) const {
    if (m_rectTransform) m_rectTransform->SetLocalScale(scale);
}

void UIFanShapedScrollView::ItemInfo::SetAnchoredPosition(Vector2 position) const {
    if (m_rectTransform) m_rectTransform->SetAnchoredPosition(position);
}

// Settings

void UIFanShapedScrollView::Describe(Type<UIFanShapedScrollView>& type) {
    using View = UIFanShapedScrollView;
    // The pool and its indices are not described, as they are built from the template at run time.
    type.Base<UICarousel>()
        .Field("m_v2Center", &View::m_v2Center)
        .Field("m_v2Axis", &View::m_v2Axis)
        .Field("m_fBeginAngleOffset", &View::m_fBeginAngleOffset)
        .Field("m_fFanShapedAngle", &View::m_fFanShapedAngle)
        .Field("m_fInitAngleOffset", &View::m_fInitAngleOffset)
        .Field("m_fSpacingAngle", &View::m_fSpacingAngle)
        .Field("m_movementType", &View::m_movementType)
        .Field("m_fElasticity", &View::m_fElasticity)
        .Field("m_bLoop", &View::m_bLoop)
        .Field("m_prefab", &View::m_prefab)
        .Field("m_iNumItems", &View::m_iNumItems)
        .Field("m_onItemRender", &View::m_onItemRender);
}

void UIFanShapedScrollView::setDiversion(StartDiversion value) {
    UICarousel::setDiversion(value);
    // Progress through the list has the opposite sign in the other direction, so a turn that was
    // kept would point before the start of the list.
    setAngle(0);
}

// A beginning of 90 and a fan of 60 end at 30 when clockwise and at 150 when anticlockwise.
float UIFanShapedScrollView::endAngleOffset() const {
    switch (diversion()) {
        case StartDiversion::Clockwise: return m_fBeginAngleOffset - m_fFanShapedAngle;
        case StartDiversion::Anticlockwise: return m_fBeginAngleOffset + m_fFanShapedAngle;
    }
    return 0;
}

void UIFanShapedScrollView::setSpacingAngle(float value) {
    m_fSpacingAngle = Clamp(value, 0, 360);
    UpdateItems();
}

void UIFanShapedScrollView::setLoop(bool value) {
    m_bLoop = value;
    UpdateItems();
}

void UIFanShapedScrollView::setNumItems(uint32_t value) {
    m_iNumItems = value;
    UpdateItems();
}

uint32_t UIFanShapedScrollView::maxNumItems() const {
    // A spacing of 30 leaves room for 12 slots, but 5 items use only 5. A spacing of 0 gives no
    // slots instead of a division by zero.
    return m_fSpacingAngle > 0 ? std::min<uint32_t>(ToInt(360 / m_fSpacingAngle), m_iNumItems) : 0;
}

void UIFanShapedScrollView::setPrefab(const Ref<RectTransform>& value) {
    m_prefab = value;
    UpdatePrefab();
}

// The pool

void UIFanShapedScrollView::UpdatePrefab() {
    // Without a template the pool stays as it is, and a view that was never built tries again in
    // the next late frame.
    if (!m_prefab) return;
    m_listSortChilds.clear();
    for (; !m_listChilds.empty(); m_listChilds.pop_back()) m_listChilds.back()->Destroy();
    // Keeps the next late frame from building the pool a second time.
    m_bInited = true;
    m_prefab->Object()->SetActive(false);
    UpdateItems();
}

void UIFanShapedScrollView::UpdateItems() {
    // The number of slots follows from the spacing, so the limit must come before the loop.
    LimitSpacing();
    if (!m_prefab) return;
    while (m_listChilds.size() < maxNumItems()) {
        const Ref<Transform> clone = Instantiate(m_prefab->Object(), GetTransform(), true)->GetTransform();
        clone->SetLocalPosition(Vector3(0));
        clone->SetLocalScale(Vector3(1));
        // The key equals the slot's index in m_listChilds, and PlaceSlot finds slots by it. That
        // list must therefore keep its order; sorting is left to m_listSortChilds.
        const Slot slot = std::make_shared<ItemInfo>(clone.Cast<RectTransform>(), m_listChilds.size());
        m_listChilds.push_back(slot);
        m_listSortChilds.push_back(slot);
    }
    UpdateRadian(true);
}

// A ring at a tiny spacing would clone the template hundreds of thousands of times in one call.
void UIFanShapedScrollView::LimitSpacing() {
    if (!(m_fSpacingAngle > 0 && m_fSpacingAngle < kMinSpacingAngle)) return;
    Log::Error(
        fmt::format("UIFanShapedScrollView.UpdateItems => {}: a spacing of {} degrees is below the least, {}, "
                    "which it becomes",
                    Object()->Path(), ToText(m_fSpacingAngle), ToText(kMinSpacingAngle)));
    m_fSpacingAngle = kMinSpacingAngle;
}

// Laying out

void UIFanShapedScrollView::UpdateRadian(float fRadian, bool bForceRender) {
    if (m_listChilds.empty()) return;
    const uint32_t pass = ++m_passes;
    const int first = GetActualIndex();
    const bool rangeMoved = first != m_iStartIndex;
    if (rangeMoved || bForceRender) {
        SetRange(first);
        Log::Info(fmt::format("UpdateRadian => m_iVirtualIndex: {0}, fRadian: {1}, m_fAngle: {2}", first,
                              ToText(fRadian), ToText(m_fAngle)));
        MarkSlots(rangeMoved, bForceRender);
    }
    // Stored before the slots are placed, so that a listener that reads the angle gets the turn
    // being laid out.
    m_fAngle = fRadian * kRadToDeg;

    HideSurplusSlots();
    // A listener that changes the view has run a newer pass to its end, which this one must not undo.
    for (uint32_t i = 0; i < maxNumItems() && pass == m_passes; ++i) PlaceSlot(i, fRadian);
    StackSlots();
}

void UIFanShapedScrollView::SetRange(int first) {
    m_iStartIndex = first;
    // With 20 items, 12 slots and a first index of 12, the end is 20 without looping and 24 with
    // it. The sums are made in 64 bits because the item count may exceed an int.
    m_iLastIndex = (m_bLoop ? first : 0) + int64_t{m_iNumItems};
    m_iEndIndex = std::min(first + int64_t{maxNumItems()}, m_iLastIndex);
}

void UIFanShapedScrollView::MarkSlots(bool rangeMoved, bool force) {
    for (const Slot& slot : m_listChilds) {
        // The slots still carry their positions from an earlier pass, which are held against the
        // new range here.
        const bool outside = slot->virtualIndex() < m_iStartIndex || slot->virtualIndex() >= m_iEndIndex;
        if (!slot->used() || (rangeMoved && outside)) slot->setRecycle(true);
        // Visible slots are filled again even if they keep their item, because a move of the first
        // index changes the relative index that the listener receives.
        if (force || slot->active()) slot->setRenderable(true);
    }
}

void UIFanShapedScrollView::HideSurplusSlots() {
    // Slots beyond a reduced count stay in the pool, ready for when the count grows again.
    for (size_t key = maxNumItems(); key < m_listChilds.size(); ++key) {
        const Slot slot = m_listChilds[key];
        slot->setActive(false);
        slot->UpdateActive();
    }
}

void UIFanShapedScrollView::PlaceSlot(int relativeIndex, float turn) {
    const int count = maxNumItems();
    const int64_t virtualIndex = int64_t{m_iStartIndex} + relativeIndex;
    // A slot that leaves at the front takes the new position at the back: with 12 slots and a
    // first index of 1, the last position is 12 and its key is 0. The positions in between keep
    // their slots.
    const int key = Wrapped(virtualIndex, count);
    const Slot slot = m_listChilds.at(key);
    // The request stays on the slot, so one that is hidden now is filled when it comes into view.
    if (slot->recycle()) slot->setRenderable(true);
    slot->setRecycle(false);
    slot->UpdateIndex(relativeIndex, ToInt(virtualIndex), m_iNumItems);

    const Pose pose = PoseOf(key * spacingRadian(), turn);
    slot->SetLocalPosition(GetPointByRadian(m_v2Axis.x, m_v2Axis.y, initRadianOffset() + pose.radian));
    slot->SetLocalScale(Vector3(pose.scale));

    // The second half of the pool trails behind the first slot, and would show items from far ahead there.
    const bool leading = relativeIndex < std::max(count / 2, 1);
    // Of 12 slots the first 6 may be shown, and a lone slot may be too. Near the end of a list
    // that does not loop, positions past the last item stay hidden.
    slot->setActive(leading && virtualIndex < m_iLastIndex && IsInFan(pose.wrapped));
    slot->UpdateActive();

    if (!slot->active() || !slot->renderable() || !slot->transform()) return;
    // Cleared before the listener runs, so that a new request made from within it is not lost.
    slot->setRenderable(false);
    slot->gameObject()->SetName(ToText(slot->actualIndex()));
    m_onItemRender(slot->gameObject(), slot->relativeIndex(), slot->actualIndex());
}

/// The fan counts as one spacing wider at each end, so that slots appear and vanish outside it.
bool UIFanShapedScrollView::IsInFan(float wrappedRadian) const {
    const float spacing = std::abs(spacingRadian());
    const float lead = std::abs(initToBeginRadian());
    const float behind = lead + spacing;
    const float ahead = spacing + fanShapedRadian() - lead;
    // The angle lies within one turn from 0, so a fan around 0 falls into two pieces. Clockwise
    // with a spacing of 30, a fan of 90 and no lead, it is below 30 or above 240, which means from
    // -120 to 30.
    return wrappedRadian < (IsClockwise() ? behind : ahead) ||
           wrappedRadian > kFullTurn - (IsClockwise() ? ahead : behind);
}

void UIFanShapedScrollView::StackSlots() {
    // Each slot is moved to the end in ascending order, so the one with the highest relative index
    // ends up on top.
    std::ranges::stable_sort(m_listSortChilds,
                             [this](const Slot& x, const Slot& y) { return DepthComparison(*x, *y) < 0; });
    // By index: whoever hears of the new order may change the pool.
    for (size_t i = 0; i < m_listSortChilds.size(); ++i)
        if (const Ref<RectTransform> slot = m_listSortChilds[i]->transform()) slot->SetAsLastSibling();
}

int UIFanShapedScrollView::DepthComparison(const ItemInfo& x, const ItemInfo& y) const {
    return (x.relativeIndex() > y.relativeIndex()) - (x.relativeIndex() < y.relativeIndex());
}

Vector3 UIFanShapedScrollView::GetPointByRadian(float fWidth, float fHeight, float fRadian) const {
    return UICarousel::GetPointByRadian(fWidth, fHeight, fRadian) + Vector3(m_v2Center, 0);
}

int UIFanShapedScrollView::GetActualIndex() const {
    // Progress counts as positive in either direction, from where the first slot has reached the
    // beginning of the fan. With a spacing of 30, a turn of 60 and no lead, the index is 2. A
    // looping ring that is turned back gets negative indices, which Wrapped maps to items.
    const float passed = (IsClockwise() ? m_fCurrRadian : -m_fCurrRadian) - std::abs(initToBeginRadian());
    return m_bLoop || passed > 0 ? ToInt(DivideOrZero(passed, std::abs(spacingRadian()))) : 0;
}

// Movement

float UIFanShapedScrollView::CalculateOffset(float delta) const {
    if (m_bLoop) return 0;
    // Unsigned, so an empty list has no far end.
    const float length = std::abs(spacingRadian()) * (m_iNumItems - 1);
    const float radian = m_fCurrRadian + delta;
    // Ten items at a spacing of 30 span 270 degrees. Clockwise, a turn of 280 gives -10 and a turn
    // of -10 gives 10, each leading back to the nearer end.
    const float offset = (IsClockwise() ? Clamp(radian, 0, length) : Clamp(radian, -length, 0)) - radian;
    return std::abs(offset) > kEndTolerance ? offset : 0;
}

float UIFanShapedScrollView::HardStopOffset(float delta) const {
    return m_movementType == ScrollMovement::Clamped ? CalculateOffset(delta) : 0;
}

void UIFanShapedScrollView::OnLateFrame() {
    // This comes before the base class moves the ring, so that there are slots to lay out.
    if (!m_bInited) UpdatePrefab();
    UICarousel::OnLateFrame();
}

void UIFanShapedScrollView::Glide(float seconds) {
    const float offset = CalculateOffset(0);
    // A ring at rest within its ends skips the layout pass.
    if (offset == 0 && m_fVelocity == 0) return;

    float radian = m_fCurrRadian;
    if (offset != 0 && m_movementType == ScrollMovement::Elastic) {
        // The spring is softer while the wheel turns: an elasticity of 0.1 becomes 0.3 seconds.
        const float smoothTime = m_bScrolling ? m_fElasticity * 3 : m_fElasticity;
        radian = SmoothDamp(radian, radian + offset, m_fVelocity, smoothTime, seconds);
        if (std::abs(m_fVelocity) < kSpringRestingSpeed) m_fVelocity = 0;
    } else {
        radian += Coast(seconds);
    }
    // The offset is worked out from the old turn plus the step, before the new turn is stored. If
    // the end is at 270, a clamped ring that coasts from 265 by 10 is taken back by 5 and stops at
    // 270.
    SetRadian(radian + HardStopOffset(radian - m_fCurrRadian));
    UpdateRadian(false);
}

}  // namespace vokri::DudoDod::UIWidgetKit
