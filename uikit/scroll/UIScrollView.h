#pragma once

#include "platform/ui/layout/LayoutGroup.h"
#include "uikit/scroll/UIScrollRect.h"
#include "uikit/scroll/UIScrollViewItem.h"

namespace vokri::engine {
class ContentFitter;
}

namespace vokri::DudoDod::UIWidgetKit {

class UIHorizontalOrVerticalLayoutGroup;

/// The recycling list: one line of rows, each of its own length, of which only those in the view have a cell.
///
/// The game sets the delegates, calls `RefreshAllItemInfos`, and fills each cell in `onItemActive`. A cell that leaves
/// the view waits, hidden, for the next row with its key; the list destroys none. Row positions are never stored, but
/// summed from the records when they are needed. A kit layout group on the content gives the padding and the spacing.
///
/// While the list is not active, its operations on records and on the view do nothing. A missing record or cell throws
/// `NullReferenceError`, and an index outside the records `std::out_of_range`.
class UIScrollView : public UIScrollRect {
public:
    enum class RebuildMode {
        Reset,
        KeepScrollPosition,
        KeepScrollNormalizedPosition,
        CustomScrollPosition,
        CustomScrollNormalizedPosition,
    };
    /// Where in the view a row comes to lie: at the start, in the middle or at the end.
    enum class SnapAlignment { Min, Middle, Max };

    using Cell = Ref<UIScrollViewItem>;
    using Record = std::shared_ptr<UIScrollViewItemInfo>;
    /// Shared with the game, which calls `UpdateItemInfos` after changing it.
    using RecordList = std::shared_ptr<std::vector<Record>>;

    using GetItemInfosDelegate = Delegate<RecordList()>;
    using GetItemInfoDelegate = Delegate<Record(int actualIndex)>;
    /// Makes a new cell below the content.
    using GetItemDelegate = Delegate<Cell(int actualIndex)>;
    using ItemActiveDelegate = Delegate<void(const Cell& item, int actualIndex)>;
    using ItemRecycleDelegate = Delegate<void(const Cell& item)>;
    using ItemTransitionDelegate =
        Delegate<void(const Cell& item, int actualIndex, float position, float angle, float scale)>;

    static void Describe(engine::Type<UIScrollView>& type);

    const GetItemInfosDelegate& onGetItemInfos() const { return m_OnGetItemInfos; }
    void setOnGetItemInfos(GetItemInfosDelegate callback) { m_OnGetItemInfos = std::move(callback); }
    const GetItemInfoDelegate& onGetItemInfo() const { return m_OnGetItemInfo; }
    void setOnGetItemInfo(GetItemInfoDelegate callback) { m_OnGetItemInfo = std::move(callback); }
    const GetItemDelegate& onGetItem() const { return m_OnGetItem; }
    void setOnGetItem(GetItemDelegate callback) { m_OnGetItem = std::move(callback); }
    /// Called for a cell that comes into view, and for every visible one in a rebuild.
    const ItemActiveDelegate& onItemActive() const { return m_OnItemActive; }
    void setOnItemActive(ItemActiveDelegate callback) { m_OnItemActive = std::move(callback); }
    const ItemRecycleDelegate& onItemRecycle() const { return m_OnItemRecycle; }
    void setOnItemRecycle(ItemRecycleDelegate callback) { m_OnItemRecycle = std::move(callback); }

    virtual RecordList InvokeOnGetItemInfos() { return m_OnGetItemInfos(); }
    virtual Record InvokeOnGetItemInfo(int actualIndex) { return m_OnGetItemInfo(actualIndex); }
    virtual Cell InvokeOnGetItem(int actualIndex) { return m_OnGetItem(actualIndex); }
    virtual void InvokeOnItemActive(const Cell& item, int actualIndex) { m_OnItemActive(item, actualIndex); }
    virtual void InvokeOnItemRecycle(const Cell& item) { m_OnItemRecycle(item); }

    // Records

    /// None after a refresh that got none.
    const RecordList& listItemInfo() const { return m_ListItemInfo; }
    bool hasItemInfos() const { return Count() > 0; }
    /// The number of rows that a `UISimpleScrollView` makes. Setting it reloads the records.
    uint32_t itemCount() const { return m_ItemCount; }
    void setItemCount(uint32_t count);

    virtual void RefreshAllItemInfos();
    /// Replaces one record, leaving the content's length as it is. An index past the end is ignored.
    virtual void RefreshItemInfo(int actualIndex);
    virtual void AddItemInfo(Record itemInfo);
    virtual void InsertItemInfo(int actualIndex, Record itemInfo);
    virtual void RemoveItemInfo(Record itemInfo);
    virtual void RemoveItemInfo(int actualIndex);
    /// Numbers the records and rebuilds the view. Without any it recycles the cells; the content keeps its length.
    virtual void UpdateItemInfos();

    // The view

    /// Measures the content anew, and refreshes the view.
    virtual void SetContentDirty();
    virtual void ResetView();
    virtual void RefreshView();
    /// Scrolls as the mode says, and has every visible cell filled again. Only the custom modes use `value`.
    virtual void RebuildView(RebuildMode rebuildMode, float value);
    virtual void RebuildViewByScrollPosition(float newScrollPosition);
    virtual void RebuildViewByScrollNormalizedPosition(float newScrollNormalizedFactor);
    virtual void ScrollToIndex(int actualIndex, SnapAlignment alignment, bool instant, float duration,
                               ScrollComplete scrollComplete);

    // Cells

    /// Recycles all cells, and gives the visible rows one each.
    virtual void ResetItems();
    /// Shows the rows that are now in the view, unless they are the same as before.
    virtual void UpdateItems(bool forceRefresh);
    /// Shows the rows that were last found to be in the view. Cells that stay are filled again only with force.
    virtual void UpdateVisibleItems(bool forceRefresh);

    // Bind a cell to a row and show it; the first finds the cell itself. `calcPos` works out where the row lies, and
    // with `setPos` as well the cell is put there. `tracker` marks what that sets as driven.
    virtual Cell ActivateItem(int actualIndex, int relativeIndex, bool calcPos, bool setPos, bool tracker);
    virtual void ActivateItem(Cell item, int actualIndex, int relativeIndex, bool forceRefresh, bool calcPos,
                              bool setPos, bool tracker);
    virtual void ActivateItem(Cell item, Record itemInfo, bool forceRefresh, bool calcPos, bool setPos, bool tracker);

    /// Puts the cell at its `anchoredPositionAxis`.
    virtual void SetChildrenAlongAxis(const Cell& item, bool tracker);
    /// Puts the cell's leading edge `pos` from the content's left or top edge.
    virtual void SetChildAlongAxisWithScale(const Cell& item, int axis, float pos, float scaleFactor, bool tracker);

    /// Takes the cell with that key which has waited longest, if any.
    virtual Cell GetRecycleItem(const std::string& instantiateId);
    virtual void RecycleItem(Cell item);
    virtual void RecycleAllItems();

    // Geometry

    float contentSize() const { return m_ContentSize; }
    /// By how much the content is longer than the view.
    float scrollSize() const { return m_ScrollSize; }

    virtual void CalculateContentSize();
    /// The rows that overlap or touch the view, each with the spacing after it. Gives (-1, -1) without records, and
    /// the largest and the smallest int when the view lies past them all.
    virtual void CalculateStartAndEndIndex(int& startIndex, int& endIndex) const;
    /// As `UIScrollViewItem::anchoredPositionAxis`.
    virtual float CalculateAnchoredPositionAxis(int actualIndex) const;
    /// The same for a range with both its ends; nothing unless it lies within the records.
    virtual std::vector<float> CalculateAnchoredPositionAxis(int startIndex, int endIndex) const;
    /// The length of the rows that are shown, with their spacing.
    virtual float CalculateVisibleSize() const;

    const Ref<UIHorizontalOrVerticalLayoutGroup>& layoutGroup() const { return m_LayoutGroup; }
    bool isLayoutGroup() const;
    engine::Insets padding() const;
    float spacing() const;
    const Ref<engine::ContentFitter>& contentSizeFitter() const { return m_ContentSizeFitter; }
    bool isContentSizeFitter() const;
    bool horizontalFit() const { return FitsAlong(0); }
    bool verticalFit() const { return FitsAlong(1); }

    /// Only stored: the list never loops.
    bool loop() const { return m_Loop; }
    void setLoop(bool loop) { m_Loop = loop; }
    bool isActiveLoop() const { return IsActive(); }
    /// Whether it names its cells after their state.
    bool rename() const { return m_bRename && m_bDebug; }

    // Transitions. Each maps a cell's distance from the view's leading edge, in view lengths, through a curve to a
    // value between a minimum and a maximum. The list only reports the values, and the delegate applies them.

    bool positionTransition() const { return m_PositionTransition; }
    void setPositionTransition(bool on) { SetTransitionProperty(m_PositionTransition, on); }
    float minPosition() const { return m_MinPosition; }
    void setMinPosition(float value) { SetTransitionProperty(m_MinPosition, value); }
    float maxPosition() const { return m_MaxPosition; }
    void setMaxPosition(float value) { SetTransitionProperty(m_MaxPosition, value); }
    const engine::Curve& animationCurvePosition() const { return m_AnimationCurvePosition; }
    void setAnimationCurvePosition(const engine::Curve& curve) {
        SetTransitionProperty(m_AnimationCurvePosition, curve);
    }

    bool rotationTransition() const { return m_RotationTransition; }
    void setRotationTransition(bool on) { SetTransitionProperty(m_RotationTransition, on); }
    float minRotation() const { return m_MinRotation; }
    void setMinRotation(float value) { SetTransitionProperty(m_MinRotation, value); }
    float maxRotation() const { return m_MaxRotation; }
    void setMaxRotation(float value) { SetTransitionProperty(m_MaxRotation, value); }
    const engine::Curve& animationCurveRotation() const { return m_AnimationCurveRotation; }
    void setAnimationCurveRotation(const engine::Curve& curve) {
        SetTransitionProperty(m_AnimationCurveRotation, curve);
    }

    bool scaleTransition() const { return m_ScaleTransition; }
    void setScaleTransition(bool on) { SetTransitionProperty(m_ScaleTransition, on); }
    float minScale() const { return m_MinScale; }
    void setMinScale(float value) { SetTransitionProperty(m_MinScale, value); }
    float maxScale() const { return m_MaxScale; }
    void setMaxScale(float value) { SetTransitionProperty(m_MaxScale, value); }
    const engine::Curve& animationCurveScale() const { return m_AnimationCurveScale; }
    void setAnimationCurveScale(const engine::Curve& curve) { SetTransitionProperty(m_AnimationCurveScale, curve); }

    const ItemTransitionDelegate& onItemTransition() const { return m_OnItemTransition; }
    void setOnItemTransition(ItemTransitionDelegate callback) { m_OnItemTransition = std::move(callback); }

    virtual void SetTransitionDirty();
    virtual void UpdateTransitions();
    /// Measures to the cell's middle, in lengths of the view or of `size`, whichever is longer.
    virtual void UpdateTransition(const Cell& item, float size);
    /// A first estimate for a cell that has only just been shown, from the distance `center`.
    virtual void PreUpdateTransition(const Cell& item, float center);
    virtual void InvokeOnItemTransition(const Cell& item, int actualIndex, float position, float angle, float scale) {
        m_OnItemTransition(item, actualIndex, position, angle, scale);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValueChanged() override;

    void ClearItemDelegates();

private:
    struct TransitionValues {
        float position, angle, scale;
    };

    int Count() const { return m_ListItemInfo ? static_cast<int>(m_ListItemInfo->size()) : 0; }
    bool CanShowRows() const { return IsActive() && hasItemInfos(); }
    bool IsWithinRecords(int start, int end) const { return 0 <= start && start <= end && end < Count(); }
    const Record& RecordAt(int index) const;
    float ViewLength() const { return viewRect()->Size()[Axis()]; }
    bool FitsAlong(int axis) const;

    void ShowFromScratch();
    std::vector<Cell> KeepCellsOf(int start, int end);
    void ShowRows(int start, int end, bool forceRefresh, bool reset);

    bool HasTransitions() const;
    TransitionValues TransitionAt(float distance) const;
    template <class T>
    void SetTransitionProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetTransitionDirty();
    }

    uint32_t m_ItemCount = 0;
    bool m_Loop = false;
    bool m_bRename = false;

    bool m_PositionTransition = false;
    float m_MinPosition = 0;
    float m_MaxPosition = 0;
    engine::Curve m_AnimationCurvePosition = engine::Curve::Linear(0, 1, 1, 1);
    bool m_RotationTransition = false;
    float m_MinRotation = 0;
    float m_MaxRotation = 0;
    engine::Curve m_AnimationCurveRotation = engine::Curve::Linear(0, 1, 1, 1);
    bool m_ScaleTransition = false;
    float m_MinScale = 1;
    float m_MaxScale = 1;
    engine::Curve m_AnimationCurveScale = engine::Curve::Linear(0, 1, 1, 1);

    GetItemInfosDelegate m_OnGetItemInfos;
    GetItemInfoDelegate m_OnGetItemInfo;
    GetItemDelegate m_OnGetItem;
    ItemActiveDelegate m_OnItemActive;
    ItemRecycleDelegate m_OnItemRecycle;
    ItemTransitionDelegate m_OnItemTransition;

    Ref<UIHorizontalOrVerticalLayoutGroup> m_LayoutGroup;
    Ref<engine::ContentFitter> m_ContentSizeFitter;
    float m_ContentSize = 0;
    float m_ScrollSize = 0;
    engine::DrivenTracker m_ContentTracker;
    engine::DrivenTracker m_ItemTracker;

    RecordList m_ListItemInfo = std::make_shared<std::vector<Record>>();
    // Whenever a delegate runs or throws, each cell that the list holds is in one of these two.
    std::vector<Cell> m_ListActiveItem;
    std::vector<Cell> m_ListRecycleItem;  ///< Oldest first.
    int m_ActiveStartIndex = -1;
    int m_ActiveEndIndex = -1;
    /// Counts the passes over the cells, so that one can tell that a delegate has run another inside it.
    uint32_t m_Pass = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
