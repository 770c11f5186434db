/*
 * Keeps cells on the rows of a list that lie in the view and reuses those that leave it. Each
 * scroll change works out the range of visible rows. If it differs from the stored one, cells
 * outside it are recycled, the others are bound to their rows again, and gaps are filled from the
 * recycled cells or by a delegate. A change to the records renumbers and measures the list, then
 * does the same from scratch. The delegates may call back into the list at nearly any step, so a
 * pass counter lets a running pass notice that a newer one has overtaken it and stop.
 */
#include "uikit/scroll/UIScrollView.h"

#include <algorithm>

#include "platform/base/EnumName.h"
#include "platform/base/Errors.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/layout/Fitters.h"
#include "uikit/layout/UIHorizontalOrVerticalLayoutGroup.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

[[noreturn]] void ThrowMissingRecord() {
    throw NullReferenceError("itemInfo is null.");
}

// With the throw out of the way this is inlined into the walks, which run over every row above the view.
inline const UIScrollView::Record& Required(const UIScrollView::Record& record) {
    // Returns the very reference it was given, so a temporary passed in must be copied within the
    // same statement.
    if (!record) ThrowMissingRecord();
    return record;
}

std::string Printed(const UIScrollView::Record& record) {
    // Logging comes before the null check in the methods that take a record, so null has to be
    // printable here.
    return record ? ToText(*record) : "";
}

/// Measures the rows from the content's left or top edge. It calls no delegate, so it may hold on to the records.
class RowRuler {
public:
    // The list must exist, as it is dereferenced at once. Padding and spacing are read once here,
    // so the walks don't ask the layout group again for each row.
    RowRuler(const UIScrollView& list, int axis)
        : m_rows(*list.listItemInfo()),
          m_axis(axis),
          m_spacing(list.spacing()),
          m_first(list.padding().Leading(axis)) {}

    // The index is not checked; callers stay within the list. A null record throws.
    float LengthOf(int row) const { return Required(m_rows[row])->LengthAlong(m_axis); }
    /// With the spacing that follows every row but the last.
    float StepOver(int row) const { return row + 1 < std::ssize(m_rows) ? LengthOf(row) + m_spacing : LengthOf(row); }

    // Inlined into a caller that logs, g++ keeps the sum on the stack, which makes the walk three times as slow.
    [[gnu::noinline]] float StartOf(int row) const {
        // Walks every row above, so the cost grows with the index. With a leading padding of 10,
        // rows of 100 and a spacing of 5, row 2 starts at 10 + 105 + 105 = 220.
        float edge = m_first;
        for (int before = 0; before < row; ++before) edge += LengthOf(before) + m_spacing;
        return edge;
    }

    /// The first and the last row between two distances; the largest and the smallest int when there is none.
    std::pair<int, int> RowsBetween(float near, float far) const {
        int first = std::numeric_limits<int>::max(), last = std::numeric_limits<int>::min();
        float edge = m_first;
        for (int row = 0; row < std::ssize(m_rows); ++row) {
            // The edge is the row's end plus the spacing after it, so a gap belongs to the row
            // before it. With rows of 100, a spacing of 10, no padding and distances 220 to 420,
            // the edges are 110, 220, 330 and 440. Row 1 just touches the near side and is the
            // first; row 3 is the first to pass the far side, so it is still included and ends the
            // walk.
            edge += StepOver(row);
            if (edge >= near) [[unlikely]] {
                first = std::min(first, row);
                last = row;
            }
            if (edge > far) break;
        }
        return {first, last};
    }

    /// Between a distance and the content's own coordinate, whose y points up; the same both ways.
    float Oriented(float distance) const { return m_axis == 0 ? distance : 0 - distance; }

private:
    // Looks into the list's own storage, which adding or removing rows may move. A ruler must not
    // outlive the call that made it.
    const std::span<const UIScrollView::Record> m_rows;
    const int m_axis;
    const float m_spacing;
    const float m_first;
};

}  // namespace

// The strings are given apart from the C++ names, so renaming a member does not change the name it
// is registered under.
void UIScrollView::Describe(Type<UIScrollView>& type) {
    type.Base<UIScrollRect>()
        .Field("m_ItemCount", &UIScrollView::m_ItemCount)
        .Field("m_PositionTransition", &UIScrollView::m_PositionTransition)
        .Field("m_MinPosition", &UIScrollView::m_MinPosition)
        .Field("m_MaxPosition", &UIScrollView::m_MaxPosition)
        .Field("m_AnimationCurvePosition", &UIScrollView::m_AnimationCurvePosition)
        .Field("m_RotationTransition", &UIScrollView::m_RotationTransition)
        .Field("m_MinRotation", &UIScrollView::m_MinRotation)
        .Field("m_MaxRotation", &UIScrollView::m_MaxRotation)
        .Field("m_AnimationCurveRotation", &UIScrollView::m_AnimationCurveRotation)
        .Field("m_ScaleTransition", &UIScrollView::m_ScaleTransition)
        .Field("m_MinScale", &UIScrollView::m_MinScale)
        .Field("m_MaxScale", &UIScrollView::m_MaxScale)
        .Field("m_AnimationCurveScale", &UIScrollView::m_AnimationCurveScale)
        .Field("m_bRename", &UIScrollView::m_bRename)
        .Method("RefreshAllItemInfos", &UIScrollView::RefreshAllItemInfos)
        .Method("ResetView", &UIScrollView::ResetView)
        .Method("RefreshView", &UIScrollView::RefreshView);
}

void UIScrollView::OnEnable() {
    UIScrollRect::OnEnable();
    // Disabling clears the trackers, so the content is measured and its driven values are claimed
    // again here.
    SetContentDirty();
}

void UIScrollView::OnDisable() {
    UIScrollRect::OnDisable();
    m_ContentTracker.Clear();
    m_ItemTracker.Clear();
}

void UIScrollView::OnDestroy() {
    UIScrollRect::OnDestroy();
    ClearItemDelegates();
}

void UIScrollView::OnValueChanged() {
    // Rows come first, so that cells which have just entered also get their transition. The
    // transitions run even when the range is unchanged, as the cells have moved within the view.
    UpdateItems(false);
    UpdateTransitions();
}

void UIScrollView::ClearItemDelegates() {
    m_OnGetItemInfos = nullptr;
    m_OnGetItemInfo = nullptr;
    m_OnGetItem = nullptr;
    m_OnItemActive = nullptr;
    m_OnItemRecycle = nullptr;
    m_OnItemTransition = nullptr;
}

// Records

const UIScrollView::Record& UIScrollView::RecordAt(int index) const {
    // The bounds check of at() also catches negative indices, which turn into huge unsigned ones.
    return Required(m_ListItemInfo->at(index));
}

void UIScrollView::setItemCount(uint32_t count) {
    m_ItemCount = count;
    // There is no test for an equal count, so setting the same number again reloads the records.
    RefreshAllItemInfos();
}

void UIScrollView::RefreshAllItemInfos() {
    if (!IsActive()) return;
    Trace("RefreshAllItemInfos");
    m_ListItemInfo = InvokeOnGetItemInfos();
    // The old list has already been given up at this point, so after this throw the view has no
    // records.
    if (!m_ListItemInfo) throw NullReferenceError("m_ListItemInfo is null.");
    UpdateItemInfos();
}

void UIScrollView::RefreshItemInfo(int actualIndex) {
    if (!CanShowRows() || actualIndex >= Count()) return;
    Trace("RefreshItemInfo => actualIndex: {}", actualIndex);
    // Holds the list across the delegate call, which might replace the member. The new record then
    // goes into the list for which it was requested.
    const RecordList records = m_ListItemInfo;
    // Must be a copy: Required passes on a reference to the delegate's temporary result, which is
    // gone after this statement.
    const Record record = Required(InvokeOnGetItemInfo(actualIndex));
    records->at(actualIndex) = record;
    // An index already set on the record is left alone; only an unset one is filled in.
    if (record->actualIndex() == UIScrollViewItemInfo::kUnsetIndex) record->setActualIndex(actualIndex);
    RefreshView();
}

void UIScrollView::AddItemInfo(Record itemInfo) {
    if (!IsActive() || !m_ListItemInfo) return;
    if (log()) Trace("AddItemInfo => itemInfo:\n{}", Printed(itemInfo));
    // The null check runs before the list is touched, so a null record throws and leaves the list
    // as it was.
    m_ListItemInfo->push_back(Required(itemInfo));
    UpdateItemInfos();
}

void UIScrollView::InsertItemInfo(int actualIndex, Record itemInfo) {
    if (!IsActive() || !m_ListItemInfo) return;
    if (log()) Trace("InsertItemInfo => actualIndex: {}, itemInfo:\n{}", actualIndex, Printed(itemInfo));
    // An index equal to the count is allowed and appends.
    if (actualIndex < 0 || actualIndex > Count())
        throw std::out_of_range(fmt::format("A list of {} rows has no place {}", Count(), actualIndex));
    m_ListItemInfo->insert(m_ListItemInfo->begin() + actualIndex, Required(itemInfo));
    UpdateItemInfos();
}

void UIScrollView::RemoveItemInfo(Record itemInfo) {
    if (!CanShowRows()) return;
    if (log()) Trace("RemoveItemInfo => itemInfo:\n{}", Printed(itemInfo));
    // Removes the first match only. When nothing matches, the list stays the same but the view is
    // still rebuilt.
    if (const auto found = std::ranges::find(*m_ListItemInfo, itemInfo); found != m_ListItemInfo->end())
        m_ListItemInfo->erase(found);
    UpdateItemInfos();
}

void UIScrollView::RemoveItemInfo(int actualIndex) {
    if (!CanShowRows()) return;
    // Refers to the element inside the list, so it must be logged before the erase. A bad index
    // throws here, before anything changes.
    const Record& record = m_ListItemInfo->at(actualIndex);
    if (log()) Trace("RemoveItemInfo => itemInfo:\n{}", Printed(record));
    m_ListItemInfo->erase(m_ListItemInfo->begin() + actualIndex);
    UpdateItemInfos();
}

void UIScrollView::UpdateItemInfos() {
    Trace("UpdateItemInfos");
    // Without rows the range comes out as -1 to -1, the same as ShowFromScratch sets, and
    // UpdateItems would return before recycling anything. So the cells are recycled directly.
    if (!CanShowRows()) return RecycleAllItems();
    // KeepCellsOf matches cells to rows by this index. After an insertion at 2, the record that
    // was 2 becomes 3, and its cell is kept for row 3 instead of being recycled.
    for (int row = 0; row < Count(); ++row) RecordAt(row)->setActualIndex(row);
    SetContentDirty();
}

// The view

void UIScrollView::SetContentDirty() {
    Trace("SetContentDirty");
    // The components are looked up until found and then remembered, so the group is told about
    // this view just once.
    if (content() && !m_LayoutGroup) {
        m_LayoutGroup = content()->GetComponent<UIHorizontalOrVerticalLayoutGroup>();
        if (m_LayoutGroup) m_LayoutGroup->setUiScrollView(this);
    }
    if (content() && !m_ContentSizeFitter) m_ContentSizeFitter = content()->GetComponent<ContentFitter>();
    m_ContentTracker.Clear();
    m_ItemTracker.Clear();
    // The order matters: the bounds depend on the content's new size, and the rows to show depend
    // on the scroll position within those bounds.
    CalculateContentSize();
    UpdateBounds();
    RefreshView();
}

void UIScrollView::ResetView() {
    if (!IsActive()) return;
    Trace("ResetView");
    RebuildView(RebuildMode::Reset, 0);
}

void UIScrollView::RefreshView() {
    if (!IsActive()) return;
    if (log())
        Trace("RefreshView => scrollPosition: {}, scrollNormalizedPosition: {}", scrollPosition(),
              scrollNormalizedPosition());
    RebuildView(RebuildMode::KeepScrollPosition, 0);
}

void UIScrollView::RebuildView(RebuildMode rebuildMode, float value) {
    if (!IsActive()) return;
    using enum RebuildMode;
    // The value counts only in the two custom modes. The keeping modes read the current position
    // and apply it again, which rebuilds the rows without scrolling.
    switch (rebuildMode) {
        case Reset: RebuildViewByScrollPosition(0); break;
        case KeepScrollPosition: RebuildViewByScrollPosition(scrollPosition()); break;
        case KeepScrollNormalizedPosition: RebuildViewByScrollNormalizedPosition(scrollNormalizedPosition()); break;
        case CustomScrollPosition: RebuildViewByScrollPosition(value); break;
        case CustomScrollNormalizedPosition: RebuildViewByScrollNormalizedPosition(value); break;
    }
    if (log()) Trace("RebuildView => rebuildMode: {}, value: {}", EnumName(rebuildMode), value);
}

void UIScrollView::RebuildViewByScrollPosition(float newScrollPosition) {
    if (!IsActive()) return;
    // The position has to be set first, because the visible range is calculated from it.
    SetScrollPosition(newScrollPosition, true);
    ShowFromScratch();
}

void UIScrollView::RebuildViewByScrollNormalizedPosition(float newScrollNormalizedFactor) {
    if (!IsActive()) return;
    SetScrollNormalizedPosition(newScrollNormalizedFactor, true);
    ShowFromScratch();
}

void UIScrollView::ShowFromScratch() {
    // UpdateItems does nothing when the range is unchanged, even when forced. Forgetting the range
    // makes it run the full pass, so kept cells are announced to the delegate again.
    m_ActiveStartIndex = m_ActiveEndIndex = -1;
    UpdateItems(true);
    SetTransitionDirty();
}

void UIScrollView::ScrollToIndex(int actualIndex, SnapAlignment alignment, bool instant, float duration,
                                 ScrollComplete scrollComplete) {
    if (!CanShowRows()) return;
    // A negative index passes this test and throws further down, in RecordAt at the latest.
    if (actualIndex >= Count())
        throw std::out_of_range(fmt::format("{}.ScrollToIndex => actualIndex: {}", Name(), actualIndex));

    const float position = CalculateAnchoredPositionAxis(actualIndex);
    const float row = RecordAt(actualIndex)->LengthAlong(Axis());
    // The scroll position runs negative horizontally and positive vertically, hence the swapped
    // signs. For a vertical row of 100 that starts at 500 in a view of 400, the anchored position
    // is -500 and the spare is -300. Min gives 500, Middle -150 + 500 = 350 and Max -300 + 500 =
    // 200, where the view spans 200 to 600 and ends with the row.
    const float spare = horizontal() ? ViewLength() - row : row - ViewLength();
    float target = scrollPosition();
    switch (alignment) {
        case SnapAlignment::Min: target = -position; break;
        case SnapAlignment::Middle: target = spare / 2 - position; break;
        case SnapAlignment::Max: target = spare - position; break;
    }
    ScrollToPosition(target, instant, duration, std::move(scrollComplete));
}

// Showing the visible rows

void UIScrollView::ResetItems() {
    if (!IsActive()) return;
    Trace("ResetItems");
    // Recycling everything first means that no cell is kept and each visible row is activated as
    // new.
    RecycleAllItems();
    if (!hasItemInfos()) return;
    int start, end;
    CalculateStartAndEndIndex(start, end);
    m_ActiveStartIndex = start;
    m_ActiveEndIndex = end;
    ShowRows(start, end, /*forceRefresh=*/true, /*reset=*/true);
}

void UIScrollView::UpdateItems(bool forceRefresh) {
    if (!IsActive()) return;
    int start, end;
    CalculateStartAndEndIndex(start, end);
    // Most small scroll steps end here, since the same rows stay visible.
    if (start == m_ActiveStartIndex && end == m_ActiveEndIndex) return;
    Trace("UpdateItems");
    m_ActiveStartIndex = start;
    m_ActiveEndIndex = end;
    UpdateVisibleItems(forceRefresh);
}

void UIScrollView::UpdateVisibleItems(bool forceRefresh) {
    if (!IsActive()) return;
    Trace("UpdateVisibleItems");
    if (!hasItemInfos()) return RecycleAllItems();
    ShowRows(m_ActiveStartIndex, m_ActiveEndIndex, forceRefresh, /*reset=*/false);
}

// Gives, for each row of the range, the cell that can go on showing it or none, and recycles all other cells.
std::vector<UIScrollView::Cell> UIScrollView::KeepCellsOf(int start, int end) {
    // Recycling calls a delegate that can start another pass. The counter then differs and the
    // loop below stops, leaving the rest to the newer pass.
    const uint32_t pass = m_Pass;
    std::vector<Cell> kept(IsWithinRecords(start, end) ? end - start + 1 : 0);
    std::erase(m_ListActiveItem, nullptr);
    // A copy, because RecycleItem removes cells from the member list while this loop runs.
    const std::vector<Cell> cells = m_ListActiveItem;
    // Backwards: a removed record keeps its index, and its cell must lose to that of the row which has moved up.
    for (auto cell = cells.rbegin(); cell != cells.rend() && pass == m_Pass; ++cell) {
        if (!*cell) continue;
        const int row = (*cell)->actualIndex();
        // A cell stays only if its row is in the range, the place is still free and the row wants
        // the same kind of cell. When the range goes from 3–6 to 4–7, the cells of 4, 5 and 6 take
        // places 0 to 2, the cell of 3 is recycled and place 3 stays empty.
        if (!kept.empty() && row >= start && row <= end && !kept[row - start] &&
            (*cell)->itemInfo()->instantiateId() == RecordAt(row)->instantiateId())
            kept[row - start] = *cell;
        else
            RecycleItem(*cell);
    }
    return kept;
}

// After a `reset`, new cells are left to the layout group as kept ones are, and get no transition.
void UIScrollView::ShowRows(int start, int end, bool forceRefresh, bool reset) {
    // Starting a pass makes any pass still running further up the call stack stop at its next
    // check.
    const uint32_t pass = ++m_Pass;
    const auto overtaken = [&] { return pass != m_Pass || !CanShowRows(); };

    // Done before new rows are activated, so a cell that leaves at one end can be taken from the
    // recycled ones for the row entering at the other.
    const std::vector<Cell> kept = KeepCellsOf(start, end);
    if (overtaken()) return;
    // One walk gives all positions. That is why the activations below pass calcPos as false: each
    // would otherwise walk the list from its top again.
    const std::vector<float> positions = CalculateAnchoredPositionAxis(start, end);
    const bool grouped = isLayoutGroup();
    if (grouped) MarkForLayout(content());
    m_ItemTracker.Clear();  // Or it would grow for as long as the list scrolls.

    for (int place = 0; place < std::ssize(kept); ++place) {
        Cell cell = kept[place];
        // A delegate may have recycled a kept cell in the meantime, which leaves it without a
        // record. The row then gets a cell as if it had none.
        const bool isNew = !cell || !cell->itemInfo();
        if (isNew)
            cell = ActivateItem(start + place, place, /*calcPos=*/false, !grouped, /*tracker=*/true);
        else
            ActivateItem(cell, start + place, place, forceRefresh, /*calcPos=*/false, !grouped, /*tracker=*/true);
        if (overtaken()) return;
        if (!cell) continue;

        cell->setAnchoredPositionAxis(positions.at(place));
        // Without a layout group every cell is placed here. With one, just the entering cells and
        // those that ignore the layout are, and the latter are not tracked.
        const bool enters = isNew && !reset;
        if (enters || !grouped)
            SetChildrenAlongAxis(cell, /*tracker=*/true);
        else if (cell->ignoreLayout())
            SetChildrenAlongAxis(cell, /*tracker=*/false);
        // Passes the offset from the first shown row, so with steps of 105 the third place gets
        // 210 in size.
        if (enters) PreUpdateTransition(cell, positions[place] - positions[0]);
        if (overtaken()) return;
    }
}

// Cells

UIScrollView::Cell UIScrollView::ActivateItem(int actualIndex, int relativeIndex, bool calcPos, bool setPos,
                                              bool tracker) {
    if (!CanShowRows()) return nullptr;
    // A copy of the handle, since the delegate that supplies a cell may change the list.
    const Record record = RecordAt(actualIndex);
    record->setRelativeIndex(relativeIndex);
    // A recycled cell is preferred, and the delegate is asked for one only when none has the right
    // id. Either way the activation below is forced, as the cell holds nothing of this row yet.
    Cell item = GetRecycleItem(record->instantiateId());
    if (!item) item = InvokeOnGetItem(actualIndex);
    if (!item) throw NullReferenceError("item is null.");
    ActivateItem(item, record, /*forceRefresh=*/true, calcPos, setPos, tracker);
    return item;
}

void UIScrollView::ActivateItem(Cell item, int actualIndex, int relativeIndex, bool forceRefresh, bool calcPos,
                                bool setPos, bool tracker) {
    if (!CanShowRows()) return;
    const Record record = RecordAt(actualIndex);
    record->setRelativeIndex(relativeIndex);
    ActivateItem(item, record, forceRefresh, calcPos, setPos, tracker);
}

void UIScrollView::ActivateItem(Cell item, Record itemInfo, bool forceRefresh, bool calcPos, bool setPos,
                                bool tracker) {
    if (!CanShowRows()) return;
    const int row = Required(itemInfo)->actualIndex();
    if (rename()) item->Object()->SetName(fmt::format("Active_{}_{}", item->instantiateId(), row));
    item->setItemInfo(itemInfo);
    // Taken out of both lists before it is added, so a cell is never listed twice. As a pass
    // activates its rows in order, kept cells included, the active list ends up in row order.
    std::erase(m_ListRecycleItem, item);
    std::erase(m_ListActiveItem, item);
    m_ListActiveItem.push_back(item);
    item->setActive(true);

    if (calcPos) {
        item->setAnchoredPositionAxis(CalculateAnchoredPositionAxis(row));
        if (setPos) SetChildrenAlongAxis(item, tracker);
        Trace("ActivateItem => actualIndex: {}, relativeIndex: {}, anchoredPosition: {}", row,
              itemInfo->relativeIndex(), item->anchoredPositionAxis());
    } else {
        Trace("ActivateItem => actualIndex: {}, relativeIndex: {}", row, itemInfo->relativeIndex());
    }
    // Last, because the delegate may change the list or the cell. By now the cell is active, bound
    // to its record and listed.
    if (forceRefresh) InvokeOnItemActive(item, item->actualIndex());
}

void UIScrollView::SetChildrenAlongAxis(const Cell& item, bool tracker) {
    if (!item) return;
    if (Axis() == kNoAxis)
        return Trace("SetChildrenAlongAxis => item: {}, actualIndex: {}", item->Name(), item->actualIndex());
    // Turns the anchored position back into a distance from the top edge. Subtracting from 0
    // avoids the minus zero that a plain negation gives for a row at 0.
    const float pos = horizontal() ? item->anchoredPositionAxis() : 0 - item->anchoredPositionAxis();
    Trace("SetChildrenAlongAxis => item: {}, actualIndex: {}, pos: {}", item->Name(), item->actualIndex(), pos);
    SetChildAlongAxisWithScale(item, Axis(), pos, 1, tracker);
}

void UIScrollView::SetChildAlongAxisWithScale(const Cell& item, int axis, float pos, float scaleFactor, bool tracker) {
    using enum DrivenValues;
    if (!item) return;
    const Ref<RectTransform> rect = item->cacheRectTransform();
    if (tracker) m_ItemTracker.Add(this, rect, Anchors | (axis == 0 ? AnchoredX | SizeX : AnchoredY | SizeY));
    // Set before the position, because an anchored position counts from the anchors. Both are at
    // the upper-left corner.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetAnchoredPosition(PositionStartingAt(*rect, axis, pos, scaleFactor));
    Trace("SetChildAlongAxisWithScale => item: {}, actualIndex: {}, anchoredPosition: {}", item->Name(),
          item->actualIndex(), rect->AnchoredPosition());
}

UIScrollView::Cell UIScrollView::GetRecycleItem(const std::string& instantiateId) {
    // A record without an id never reuses a cell; its cell comes from the delegate each time.
    if (instantiateId.empty()) return nullptr;
    Trace("GetRecycleItem => instantiateId: {}", instantiateId);
    // The search reads the id through each handle, so empty handles must go first.
    std::erase(m_ListRecycleItem, nullptr);
    const auto found = std::ranges::find(m_ListRecycleItem, instantiateId, &UIScrollViewItem::instantiateId);
    if (found == m_ListRecycleItem.end()) return nullptr;
    // Copied before the erase, which would otherwise destroy the handle or shift another into its
    // place.
    const Cell item = *found;
    m_ListRecycleItem.erase(found);
    return item;
}

void UIScrollView::RecycleItem(Cell item) {
    if (!item) return;
    Trace("RecycleItem => item: {}", item->Name());
    if (rename()) item->Object()->SetName("Recycle_" + item->instantiateId());
    item->setActive(false);
    // A missing record marks the cell as recycled, which ShowRows checks for.
    item->setItemInfo(nullptr);
    std::erase(m_ListActiveItem, item);
    std::erase(m_ListRecycleItem, item);
    m_ListRecycleItem.push_back(item);
    // The cell is already among the recycled ones here, so the delegate may cause it to be shown
    // again at once.
    InvokeOnItemRecycle(item);
}

void UIScrollView::RecycleAllItems() {
    Trace("RecycleAllItems");
    // Also overtakes a running ShowRows, which would otherwise go on activating cells after this
    // has cleared them.
    const uint32_t pass = ++m_Pass;
    const std::vector<Cell> cells = m_ListActiveItem;
    for (auto cell = cells.rbegin(); cell != cells.rend() && pass == m_Pass; ++cell) RecycleItem(*cell);
}

// Geometry

bool UIScrollView::isLayoutGroup() const {
    // Asked anew each time, so a disabled group counts as none, and padding and spacing then fall
    // to zero.
    return m_LayoutGroup && m_LayoutGroup->IsEnabled();
}

Insets UIScrollView::padding() const {
    return isLayoutGroup() ? m_LayoutGroup->Padding() : Insets();
}

float UIScrollView::spacing() const {
    return isLayoutGroup() ? m_LayoutGroup->Spacing() : 0;
}

bool UIScrollView::isContentSizeFitter() const {
    return m_ContentSizeFitter && m_ContentSizeFitter->IsEnabled();
}

bool UIScrollView::FitsAlong(int axis) const {
    return isContentSizeFitter() && m_ContentSizeFitter->FitAlong(axis) != ContentFitter::Fit::Unconstrained;
}

void UIScrollView::CalculateContentSize() {
    using enum DrivenValues;
    if (!CanShowRows()) return;
    const RowRuler ruler(*this, Axis());
    // Spacing lies between rows, so there is one less than there are rows. Ten rows of 100 with a
    // spacing of 5 and a total padding of 20 give 20 + 45 + 1000 = 1065. In a view of 400 this
    // leaves 665 to scroll.
    float length = padding().Total(Axis()) + spacing() * (Count() - 1);
    for (int row = 0; row < Count(); ++row) length += ruler.LengthOf(row);
    m_ContentSize = length;
    m_ScrollSize = std::max(0.0f, length - ViewLength());

    if (!isContentSizeFitter()) m_ContentTracker.Add(this, content(), Anchors | Pivot | (horizontal() ? SizeX : SizeY));
    // The pivot is the upper-left corner, and the anchors hold the starting edge while stretching
    // across the other axis. On the scroll axis the anchors coincide, so the size delta set below
    // is the length itself.
    content()->SetPivot({0, 1});
    if (horizontal())
        content()->SetAnchors({0, 0}, {0, 1});
    else
        content()->SetAnchors({0, 1}, {1, 1});
    content()->SetSizeDelta(OnAxisOnly(Vector2(length)));
    Trace("CalculateContentSize => contentSize: {}, scrollSize: {}", m_ContentSize, m_ScrollSize);
}

void UIScrollView::CalculateStartAndEndIndex(int& startIndex, int& endIndex) const {
    startIndex = endIndex = -1;
    if (!CanShowRows()) return;
    // The distance from the content's start to the view's start. It is negative while the content
    // is pulled past its start, and the walk then still begins with row 0.
    const float near = horizontal() ? -scrollPosition() : scrollPosition();
    // A view beyond the last row gets the ruler's two extreme values, a range that holds no row.
    std::tie(startIndex, endIndex) = RowRuler(*this, Axis()).RowsBetween(near, near + ViewLength());
    if (startIndex != m_ActiveStartIndex || endIndex != m_ActiveEndIndex)
        Trace("CalculateStartAndEndIndex => startIndex: {}, endIndex: {}", startIndex, endIndex);
}

float UIScrollView::CalculateAnchoredPositionAxis(int actualIndex) const {
    if (!CanShowRows()) return 0;
    // Throws for a bad index, whereas the overload for a range returns an empty list.
    if (!IsWithinRecords(actualIndex, actualIndex))
        throw std::out_of_range(fmt::format("A list of {} rows has no row {}", Count(), actualIndex));
    const RowRuler ruler(*this, Axis());
    const float position = ruler.Oriented(ruler.StartOf(actualIndex));
    Trace("CalculateAnchoredPositionAxis => actualIndex: {}, anchoredPosition: {}", actualIndex, position);
    return position;
}

std::vector<float> UIScrollView::CalculateAnchoredPositionAxis(int startIndex, int endIndex) const {
    if (!IsActive() || !IsWithinRecords(startIndex, endIndex)) return {};
    const RowRuler ruler(*this, Axis());
    std::vector<float> positions(endIndex - startIndex + 1);
    std::string lines;
    // Only the first start needs a walk from the top; each later one adds a single step.
    float edge = ruler.StartOf(startIndex);
    for (int row = startIndex; row <= endIndex; ++row) {
        const float position = positions[row - startIndex] = ruler.Oriented(edge);
        if (log()) lines += fmt::format("actualIndex: {}, anchoredPosition: {}\n", row, engine::ToText(position));
        edge += ruler.StepOver(row);
    }
    Trace("CalculateAnchoredPositionAxis => \n{}", lines);
    return positions;
}

float UIScrollView::CalculateVisibleSize() const {
    if (Axis() == kNoAxis || !IsWithinRecords(m_ActiveStartIndex, m_ActiveEndIndex)) return 0;
    const RowRuler ruler(*this, Axis());
    float length = 0;
    // The spacing after a row counts unless it is the list's last. With ten rows of 100 and a
    // spacing of 5, rows 2 to 4 give 315 and rows 7 to 9 give 310.
    for (int row = m_ActiveStartIndex; row <= m_ActiveEndIndex; ++row) length += ruler.StepOver(row);
    return length;
}

// Transitions

bool UIScrollView::HasTransitions() const {
    return (m_PositionTransition || m_RotationTransition || m_ScaleTransition) && IsActive();
}

UIScrollView::TransitionValues UIScrollView::TransitionAt(float distance) const {
    const auto blend = [distance](float min, float max, const Curve& curve) {
        return LerpUnclamped(min, max, curve.Evaluate(distance));
    };
    // A transition that is off yields its neutral value: 0 for position and angle, 1 for scale.
    // The blend is unclamped, so a curve may overshoot: from 1 to 0.5 at a curve value of 1.2, the
    // scale is 0.4.
    return {m_PositionTransition ? blend(m_MinPosition, m_MaxPosition, m_AnimationCurvePosition) : 0,
            m_RotationTransition ? blend(m_MinRotation, m_MaxRotation, m_AnimationCurveRotation) : 0,
            m_ScaleTransition ? blend(m_MinScale, m_MaxScale, m_AnimationCurveScale) : 1};
}

void UIScrollView::SetTransitionDirty() {
    if (!HasTransitions()) return;
    Trace("SetTransitionDirty");
    UpdateTransitions();
}

void UIScrollView::UpdateTransitions() {
    if (!HasTransitions()) return;
    Trace("UpdateTransitions");
    // By index and on a copy of each handle, as the delegate may change the cells.
    for (size_t i = 0; i < m_ListActiveItem.size(); ++i) UpdateTransition(Cell(m_ListActiveItem[i]), 0);
}

void UIScrollView::UpdateTransition(const Cell& item, float size) {
    if (!item || !HasTransitions()) return;
    // Measured from the rectangles as they stand, so the cell must already be in place.
    const float center = RectUtility::BoundsIn(*viewRect(), *item->cacheRectTransform()).center[Axis()];
    // A share of the view's length, or of the given size if that is larger. A centre at -200 in a
    // view of 400 gives 0.5, and the sign is dropped so that both axes read the curve alike.
    const float distance = DivideOrZero(std::abs(center), std::max(size, ViewLength()));
    const auto [position, angle, scale] = TransitionAt(distance);
    if (log())
        Trace("UpdateTransition => name: {}, value: {}, position: {}, angle: {}, scale: {}", item->Name(),
              m_AnimationCurveScale.Evaluate(distance), position, angle, scale);
    InvokeOnItemTransition(item, item->actualIndex(), position, angle, scale);
}

void UIScrollView::PreUpdateTransition(const Cell& item, float center) {
    if (!item || !HasTransitions()) return;
    // Works from the calculated offset instead of measuring the cell. An offset of 210 in a view
    // of 400 reads the curves at 0.525.
    const float distance = DivideOrZero(std::abs(center), std::max(0.0f, ViewLength()));
    const auto [position, angle, scale] = TransitionAt(distance);
    if (log())
        Trace("PreUpdateTransition => name: {}, value: {}, center: {}, position: {}, angle: {}, scale: {}",
              item->Name(), m_AnimationCurveScale.Evaluate(distance), center, position, angle, scale);
    InvokeOnItemTransition(item, item->actualIndex(), position, angle, scale);
}

}  // namespace vokri::DudoDod::UIWidgetKit
