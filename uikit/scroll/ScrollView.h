#pragma once

#include "platform/ui/layout/LayoutGroup.h"
#include "uikit/scroll/ScrollWidget.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A recycling grid of cells of one size, in lines of `fixedCount`. It can run without end, snap to a line, and scale
/// its cells by their place in the view. The game sets the number of items and fills the cells in `onItemRender`.
///
/// It clones its template for one line more than the view holds, at the end of the frame after the first layout that
/// gives the view a size. Each cell's object is named after the index of the item that it shows.
class ScrollView : public ScrollWidget {
public:
    enum class MotionType { Horizontal, Vertical };

    /// When and how the list snaps to the nearest line.
    struct AttachSnap {
        static void Describe(engine::Type<AttachSnap>& type);

        float VelocityThreshold = 0.5f;
        float Duration = 0.3f;
    };

    using ItemRenderEvent = Event<int, const Ref<engine::Transform>&>;

    /// In place of an index: the line nearest to where the content is.
    static constexpr int kNearestLine = std::numeric_limits<int>::max();

    static void Describe(engine::Type<ScrollView>& type);

    ScrollView() : ScrollWidget(/*positionTolerance=*/0.01f, /*scrollSensitivity=*/1) {}

    /// The index wrapped into 0..length - 1; 0 when there is no length.
    static int64_t GetLoopPosition(int64_t index, int64_t length);
    static float EaseInOutCubic(float start, float end, float value);

    /// Raised with the item's index for each cell that must show new data.
    ItemRenderEvent& onItemRender() { return m_OnItemRender; }
    void setOnItemRender(ItemRenderEvent event) { m_OnItemRender = std::move(event); }

    const Ref<engine::RectTransform>& prefab() const { return m_Prefab; }
    /// Destroys the cells, hides the template and takes its size. The next `SetNumItems` or `SetLoop` makes new ones.
    void SetPrefab(const Ref<engine::RectTransform>& rt);
    uint32_t numItems() const { return m_NumItems; }
    /// Sizes the content and renders every visible cell, or before the list is set up only stores the count.
    void SetNumItems(uint32_t num);
    /// Whether the items repeat. To scroll without end, the movement must also be unrestricted.
    bool loop() const { return m_Loop; }
    void SetLoop(bool isLoop);

    MotionType motionType() const { return m_MotionType; }
    void setMotionType(MotionType type) { m_MotionType = type; }
    const engine::Insets& margin() const { return m_Margin; }
    void setMargin(const engine::Insets& margin) { m_Margin = margin; }
    uint32_t fixedCount() const { return m_FixedCount; }
    void setFixedCount(uint32_t count) { m_FixedCount = count; }
    Vector2 itemSize() const { return m_ItemSize; }
    void setItemSize(Vector2 size) { m_ItemSize = size; }
    Vector2 space() const { return m_Space; }
    void setSpace(Vector2 space) { m_Space = space; }
    /// Whether it snaps to the nearest line once it is slow, and in place of springing back.
    bool autoAttach() const { return m_AutoAttach; }
    void setAutoAttach(bool attach) { m_AutoAttach = attach; }
    const AttachSnap& attachSnap() const { return m_AttachSnap; }
    void setAttachSnap(const AttachSnap& snap) { m_AttachSnap = snap; }
    /// Whether cells are scaled by `scaleAnimation` at their distance from the view's pivot, in view lengths.
    bool scaleCurve() const { return m_ScaleCurve; }
    void setScaleCurve(bool scale) { m_ScaleCurve = scale; }
    const engine::Curve& scaleAnimation() const { return m_ScaleAnimation; }
    void setScaleAnimation(engine::Curve curve) { m_ScaleAnimation = std::move(curve); }

    /// Sets the list up anew, with new cells, at the end of the frame.
    void ResetList();
    /// Renders every visible cell again.
    void RefreshList() { UpdatePosition(true); }
    /// Gives the lines in the view their cells, unless the first line is still the same and nothing is forced.
    void UpdatePosition(bool forceRender);
    /// A clone of the template below the content; none without a template.
    Ref<engine::RectTransform> CreateItem();

    void BackTop() { ScrollTo(0, 0); }
    /// Eases to the line with this index; a looping list takes the shorter way. A press does not stop it.
    void ScrollTo(int index, float duration);
    /// Where the content lies once it has scrolled to that line, which is then one spacing from the view's edge.
    Vector2 CalculateClosestPosition(int target) const;
    /// The first line in the view, if the content lay `offset` further along.
    int GetLoopIndex(float offset) const;
    /// The nearest line that shows this item.
    int GetClosestLoopIndex(int index) const;

    float GetViewSize() const { return viewRect()->Size()[Axis()]; }
    /// With the space after the cell. An axis of -1 means that of the motion.
    float GetCellSize(int axis = -1) const;

    // The two positions are only stored, and the scroll operations throw `std::logic_error`: use `ScrollTo`.
    float scrollPosition() const override { return m_ScrollPosition; }
    void setScrollPosition(float value) override { m_ScrollPosition = value; }
    float scrollNormalizedPosition() const override { return m_ScrollNormalizedPosition; }
    void setScrollNormalizedPosition(float value) override { m_ScrollNormalizedPosition = value; }
    void StopMovement() override { m_Velocity = {0, 0}; }
    void ScrollToStart(bool instant, float duration, ScrollComplete scrollComplete) override;
    void ScrollToEnd(bool instant, float duration, ScrollComplete scrollComplete) override;
    void ScrollToPosition(float target, bool instant, float duration, ScrollComplete scrollComplete) override;
    void ScrollToNormalizedPosition(float target, bool instant, float duration, ScrollComplete scrollComplete) override;

    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;

    void LayoutComplete() override;

protected:
    int Axis() const final { return m_MotionType == MotionType::Vertical ? 1 : 0; }
    Vector2 OffsetAfter(Vector2 delta) const override;
    void Advance(float deltaTime, Vector2 offset) override;
    void OnValueChanged() override;
    void OnArrangeView() override;
    void OnDestroy() override;

private:
    /// One cell.
    struct ItemInfo {
        static constexpr int kNoIndex = std::numeric_limits<int>::max();

        Ref<engine::RectTransform> transform;
        int64_t virtualIndex = kNoIndex;  ///< Counts on where a looping list wraps.
        int actualIndex = kNoIndex;
        bool active = false;
        bool renderable = false;  ///< Its render event is still to come.
    };

    struct AutoScrollState {
        bool Enable = false;
        float Duration = 0;
        float StartTime = 0;
        Vector2 EndScrollPosition{0, 0};
    };

    bool IsSetUp() const { return m_HasInit && content() && m_Prefab && viewRect(); }
    Routine RebuildList();
    void SetUp();
    void GrowTo(int64_t cellCount);
    void SizeContent();

    void AssignCells(bool forceRender);
    void Place(ItemInfo& cell, int64_t index);
    void Number(ItemInfo& cell, int64_t index);
    void ShowCells();
    void ScaleCells();

    void AdvanceAutoScroll();
    Vector2 SpringBack(float deltaTime, Vector2 offset);
    Vector2 Coast(float deltaTime);

    Ref<engine::RectTransform> m_Prefab;
    uint32_t m_NumItems = 0;
    MotionType m_MotionType = MotionType::Vertical;
    engine::Insets m_Margin;
    uint32_t m_FixedCount = 1;
    Vector2 m_ItemSize{0, 0};
    Vector2 m_Space{0, 0};
    bool m_Loop = false;
    bool m_AutoAttach = false;
    AttachSnap m_AttachSnap;
    bool m_ScaleCurve = false;
    engine::Curve m_ScaleAnimation{{{.time = 0, .value = 1}, {.time = 1, .value = 0.5f}}};
    ItemRenderEvent m_OnItemRender;

    float m_ScrollPosition = 0;
    float m_ScrollNormalizedPosition = 0;
    bool m_HasInit = false;
    RoutineHandle m_Rebuild;
    int64_t m_MaxInit = 0;  ///< The most cells that the view can need.
    int m_CurLine = 0;
    std::vector<ItemInfo> m_VirtualItems;
    AutoScrollState autoScrollState;
};

}  // namespace vokri::DudoDod::UIWidgetKit
