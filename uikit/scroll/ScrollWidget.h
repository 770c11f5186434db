#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/controls/ScrollMath.h"
#include "platform/ui/events/Handlers.h"
#include "platform/ui/layout/Layout.h"
#include "uikit/scroll/IScrollViewMovement.h"

namespace vokri::engine {
class Scrollbar;
}

namespace vokri::DudoDod::UIWidgetKit {

/// What `UIScrollRect` and `ScrollView` have in common: content that moves behind a view along one axis, on unscaled
/// time, with its scrollbars and its part in the layout. How the content moves by itself is left to the subclass.
/// An axis is 0 for x and 1 for y, and all boxes are in the view's local space.
class ScrollWidget : public UKBehaviour,
                     public IScrollViewMovement,
                     public engine::DragHandler,
                     public engine::ScrollHandler,
                     public engine::Rebuildable,
                     public engine::SizeProvider,
                     public engine::ChildArranger {
public:
    using MovementType = engine::ScrollMovement;

    enum class ScrollbarVisibility {
        Permanent,  ///< Shown if it belongs to the axis of movement.
        AutoHide,   ///< Shown while the content is larger than the view on its axis.
        /// The same, and the view makes room for it. The view and the bars must be children of the widget.
        AutoHideAndExpandViewport,
    };

    static void Describe(engine::Type<ScrollWidget>& type);

    /// It also needs content and an axis.
    bool IsActive() const override { return UKBehaviour::IsActive() && m_Content && Axis() != kNoAxis; }
    bool horizontal() const { return Axis() == 0; }
    bool vertical() const { return Axis() == 1; }

    Ref<engine::RectTransform> rectTransform() const { return cacheRectTransform(); }
    const Ref<engine::RectTransform>& content() const { return m_Content; }
    void setContent(const Ref<engine::RectTransform>& content) { m_Content = content; }
    const Ref<engine::RectTransform>& viewport() const { return m_Viewport; }
    void setViewport(const Ref<engine::RectTransform>& viewport);
    /// The viewport, or without one the widget's own rectangle.
    const Ref<engine::RectTransform>& viewRect() const;

    MovementType movementType() const { return m_MovementType; }
    void setMovementType(MovementType type) { m_MovementType = type; }
    /// The smooth time of springing back, in seconds.
    float elasticity() const { return m_Elasticity; }
    void setElasticity(float seconds) { m_Elasticity = seconds; }
    bool inertia() const { return m_Inertia; }
    void setInertia(bool inertia) { m_Inertia = inertia; }
    /// The share of the velocity that is left after a second of coasting.
    float decelerationRate() const { return m_DecelerationRate; }
    void setDecelerationRate(float rate) { m_DecelerationRate = rate; }
    /// Units for each notch of the wheel.
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void setScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }
    Vector2 velocity() const { return m_Velocity; }
    void setVelocity(Vector2 velocity) { m_Velocity = velocity; }

    /// Raised in the late step with the normalized position, when the content or the view has moved or been resized.
    Event<Vector2>& onValueChanged() { return m_OnValueChanged; }
    void setOnValueChanged(Event<Vector2> event) { m_OnValueChanged = std::move(event); }

    // The normalized position is 0 with the left or the bottom edges aligned, and 1 with the opposite ones.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    /// Takes either axis, and values outside 0..1. A move within the widget's tolerance is dropped.
    virtual void SetNormalizedPosition(float value, int axis);
    /// Moves the content on the axis of movement only.
    virtual void SetContentAnchoredPosition(Vector2 position);

    const Ref<engine::Scrollbar>& horizontalScrollbar() const { return m_HorizontalScrollbar; }
    void setHorizontalScrollbar(const Ref<engine::Scrollbar>& bar) { ReplaceScrollbar(0, bar); }
    const Ref<engine::Scrollbar>& verticalScrollbar() const { return m_VerticalScrollbar; }
    void setVerticalScrollbar(const Ref<engine::Scrollbar>& bar) { ReplaceScrollbar(1, bar); }
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    void setHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void setVerticalScrollbarVisibility(ScrollbarVisibility visibility);
    // The gap between the view and a bar for which it makes room.
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void setHorizontalScrollbarSpacing(float spacing);
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void setVerticalScrollbarSpacing(float spacing);

    /// Has the widget laid out again.
    virtual void SetDirty();
    /// The same, after looking the view and the scrollbars up anew.
    virtual void SetDirtyCaching();

    void Rebuild(engine::RebuildStage stage) override;
    engine::LayoutSizes SizesAlong(int /*axis*/) const override { return {}; }
    int LayoutPriority() const override { return -1; }
    void Arrange(int axis) override;

protected:
    static constexpr int kNoAxis = -1;

    ScrollWidget(float positionTolerance, float scrollSensitivity)
        : m_PositionTolerance(positionTolerance), m_ScrollSensitivity(scrollSensitivity) {}

    /// The axis of movement, or `kNoAxis`.
    virtual int Axis() const = 0;
    /// Whether content that is smaller than the view is held in one place on this axis.
    virtual bool IsHeld(int /*axis*/) const { return false; }
    /// How much further the content must go, after moving by `delta`, to be within its ends.
    virtual Vector2 OffsetAfter(Vector2 delta) const = 0;
    /// Whatever the content does by itself in a frame. `offset` is `OffsetAfter` no move.
    virtual void Advance(float deltaTime, Vector2 offset) = 0;
    /// Follows the event of the same name.
    virtual void OnValueChanged() {}
    /// Opens each layout of the view; the place to `Drive` further values.
    virtual void OnArrangeView() {}

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectResized() override { SetDirty(); }

    // The steps of the pointer handlers, which first check that the widget is active and the button is the primary.
    void StartDrag(const engine::PointerEvent& event);
    /// False when no drag is under way, or the pointer does not meet the view's plane.
    bool FollowDrag(const engine::PointerEvent& event);
    void FollowWheel(const engine::PointerEvent& event);

    void UpdateBounds() const;
    /// As of the last `UpdateBounds`: by how much the content exceeds the view, which is 0 when it is not larger.
    float HiddenLength(int axis) const;
    /// As of the last `UpdateBounds`.
    float NormalizedAlong(int axis) const;
    Vector2 OnAxisOnly(Vector2 vector) const { return {horizontal() ? vector.x : 0, vertical() ? vector.y : 0}; }
    void Drive(const Ref<engine::RectTransform>& rect, engine::DrivenValues values) {
        m_Tracker.Add(this, rect, values);
    }

    mutable Bounds m_ViewBounds{};
    mutable Bounds m_ContentBounds{};  ///< Widened to the view where the content is smaller.
    mutable Bounds m_ContentUnadjustedBounds{};
    Vector2 m_Velocity{0, 0};
    bool m_Dragging = false;

private:
    /// All that decides how much room the view makes for the scrollbars.
    struct ViewFit {
        Rect widget, view;
        Vector2 contentSize, barRoom;

        bool operator==(const ViewFit&) const = default;
    };

    void EnsureLayoutHasRebuilt();
    void UpdateUnadjustedBounds() const;
    bool HasChangedSinceRecord() const;
    void RecordState();

    // These are in ScrollWidgetBars.cpp.
    Ref<engine::Scrollbar>& BarOf(int axis) { return axis == 0 ? m_HorizontalScrollbar : m_VerticalScrollbar; }
    ScrollbarVisibility VisibilityOf(int axis) const;
    /// Whether the view gives way to this bar while it is needed.
    bool Expands(int barAxis) const { return barAxis == 0 ? m_HSliderExpand : m_VSliderExpand; }
    void ReplaceScrollbar(int axis, const Ref<engine::Scrollbar>& bar);
    void ListenToScrollbar(int axis);
    void IgnoreScrollbar(int axis);
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();
    void UpdateScrollbarCache();
    bool IsScrollingNeeded(int axis) const;
    float RoomFor(int barAxis) const;
    ViewFit CurrentFit() const;
    void FitViewToScrollbars();
    bool MakeRoomFor(int barAxis);
    void LayOutScrollbar(int axis);

    const float m_PositionTolerance;

    Ref<engine::RectTransform> m_Viewport;
    Ref<engine::RectTransform> m_Content;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity;
    Event<Vector2> m_OnValueChanged;
    Ref<engine::Scrollbar> m_HorizontalScrollbar;
    Ref<engine::Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;

    mutable Ref<engine::RectTransform> m_ViewRect;
    Vector2 m_PointerStartLocalCursor{0, 0};
    Vector2 m_ContentStartPosition{0, 0};
    Vector2 m_PrevPosition{0, 0};
    Bounds m_PrevContentBounds{};
    Bounds m_PrevViewBounds{};
    bool m_HasRebuiltLayout = false;
    bool m_UpdatingScrollbars = false;
    std::array<ListenerToken, 2> m_BarListeners{};
    engine::DrivenTracker m_Tracker;

    // What the layout knows of the scrollbars, as of `UpdateScrollbarCache`.
    Ref<engine::RectTransform> m_HorizontalScrollbarRect;
    Ref<engine::RectTransform> m_VerticalScrollbarRect;
    float m_HSliderHeight = 0;
    float m_VSliderWidth = 0;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    std::optional<ViewFit> m_LastFit;
};

}  // namespace vokri::DudoDod::UIWidgetKit
