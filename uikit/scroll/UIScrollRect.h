#pragma once

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "uikit/scroll/ScrollWidget.h"

namespace vokri::DudoDod::UIWidgetKit {

class UITweener;

/// The kit's scroll rect. Besides dragging, the wheel, inertia and elastic or hard ends, it can hold content that is
/// smaller than the view in a chosen place, says why the content came to rest, and scrolls to a position by animation.
///
/// It drives the view's pivot to the upper-left corner. An animation runs to the scroll position as an anchored
/// position, so it needs content that is anchored and pivoted there too.
class UIScrollRect : public ScrollWidget {
public:
    enum class MovementAxis { None, Horizontal, Vertical };

    /// What brought the content to rest.
    enum class MotionlessType {
        None,  ///< It had speed, but inertia is off.
        Elastic,
        Inertia,
        Pointer,  ///< A press, whether or not anything moved.
    };

    using BeginDragDelegate = Delegate<void(const engine::PointerEvent&)>;
    using DragDelegate = Delegate<void(const engine::PointerEvent&)>;
    using EndDragDelegate = Delegate<void(const engine::PointerEvent&)>;
    using ScrollDelegate = Delegate<void(const engine::PointerEvent&)>;
    using MotionlessDelegate = Delegate<void(MotionlessType)>;

    static constexpr float c_PositionPrecision = 0.1f;
    static constexpr int c_VelocityPrecision = 1;

    static void Describe(engine::Type<UIScrollRect>& type);

    UIScrollRect() : ScrollWidget(c_PositionPrecision, /*scrollSensitivity=*/15) {}

    MovementAxis movementAxis() const { return m_MovementAxis; }
    void setMovementAxis(MovementAxis axis) { m_MovementAxis = axis; }
    /// Holds small content in Elastic mode too, as Clamped mode always does.
    bool elasticityClamped() const { return m_ElasticityClamped; }
    void setElasticityClamped(bool clamped) { m_ElasticityClamped = clamped; }
    /// Where held content sits in the view: from 0 at the left or the top to 1 at the right or the bottom.
    Vector2 clampAmount() const { return m_ClampAmount; }
    void setClampAmount(Vector2 amount) { m_ClampAmount = amount; }
    bool isOpenClamped() const;
    /// 1 on each axis on which the content is held, else 0.
    Vector2 clampAxis() const { return {IsHeld(0), IsHeld(1)}; }
    bool isHorizontalClamped() const { return IsHeld(0); }
    bool isVerticalClamped() const { return IsHeld(1); }
    bool isAnyAxisClamped() const { return IsHeld(0) || IsHeld(1); }
    /// Whether it logs its operations.
    bool log() const { return m_bDebug && m_bLog; }

    // The pointer delegates are called after the widget has handled the event.
    const BeginDragDelegate& onBeginDrag() const { return m_OnBeginDrag; }
    void setOnBeginDrag(BeginDragDelegate callback) { m_OnBeginDrag = std::move(callback); }
    const DragDelegate& onDrag() const { return m_OnDrag; }
    void setOnDrag(DragDelegate callback) { m_OnDrag = std::move(callback); }
    const EndDragDelegate& onEndDrag() const { return m_OnEndDrag; }
    void setOnEndDrag(EndDragDelegate callback) { m_OnEndDrag = std::move(callback); }
    const ScrollDelegate& onScroll() const { return m_OnScroll; }
    void setOnScroll(ScrollDelegate callback) { m_OnScroll = std::move(callback); }
    const MotionlessDelegate& onMotionless() const { return m_OnMotionless; }
    void setOnMotionless(MotionlessDelegate callback) { m_OnMotionless = std::move(callback); }

    // Positions are not limited to the range: the ends act on the content afterwards. Without an axis, reads give 0
    // and writes do nothing.
    float scrollPosition() const override;
    void setScrollPosition(float value) override { SetScrollPosition(value, false); }
    virtual void SetScrollPosition(float value, bool bForce);
    float scrollNormalizedPosition() const override;
    void setScrollNormalizedPosition(float value) override { SetScrollNormalizedPosition(value, false); }
    /// Applies the value with or without force.
    virtual void SetScrollNormalizedPosition(float value, bool bForce);
    virtual float ScrollPositionToNormalizedPosition(float sourceScrollPosition) const;
    virtual float ScrollNormalizedPositionToPosition(float sourceScrollNormalizedPosition) const;

    void StopMovement() override;
    virtual void ScrollToStart() { ScrollToStart(true, 0, nullptr); }
    void ScrollToStart(bool instant, float duration, ScrollComplete scrollComplete) override;
    virtual void ScrollToEnd() { ScrollToEnd(true, 0, nullptr); }
    void ScrollToEnd(bool instant, float duration, ScrollComplete scrollComplete) override;
    /// Ignored during a drag, and in a frame in which the wheel turned.
    void ScrollToPosition(float targetScrollPosition, bool instant, float duration,
                          ScrollComplete scrollComplete) override;
    /// An instant one only sets the position: it neither yields to a drag nor stops an animation.
    void ScrollToNormalizedPosition(float targetScrollNormalizedPosition, bool instant, float duration,
                                    ScrollComplete scrollComplete) override;
    virtual void StopScrollTo();

    void SetDirty() override;
    void SetDirtyCaching() override;

    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;

    virtual void InvokeOnBeginDrag(const engine::PointerEvent& eventData) { m_OnBeginDrag(eventData); }
    virtual void InvokeOnDrag(const engine::PointerEvent& eventData) { m_OnDrag(eventData); }
    virtual void InvokeOnEndDrag(const engine::PointerEvent& eventData) { m_OnEndDrag(eventData); }
    virtual void InvokeOnScroll(const engine::PointerEvent& eventData) { m_OnScroll(eventData); }
    virtual void InvokeOnMotionless(MotionlessType type) { m_OnMotionless(type); }

    void Rebuild(engine::RebuildStage stage) override;
    void LayoutComplete() override { Trace("LayoutComplete"); }
    void GraphicUpdateComplete() override { Trace("GraphicUpdateComplete"); }

protected:
    template <class>
    using AsText = std::string;

    int Axis() const final;
    bool IsHeld(int axis) const final;
    Vector2 OffsetAfter(Vector2 delta) const final;
    void Advance(float deltaTime, Vector2 offset) override;
    void OnArrangeView() override;

    // One frame of springing back and of coasting. Each updates the velocity and gives the new position on the axis.
    virtual float CalculateElasticPosition(float deltaTime, int axis, Vector2 position, Vector2 offset);
    virtual float CalculateInertiaPosition(float deltaTime, int axis, Vector2 position);
    /// An animation has run to its end, and its callback comes next.
    virtual void OnScrollComplete();

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectResized() override;

    /// While `log()` holds, writes the object's name, a dot and the line.
    template <class... Args>
    void Trace(fmt::format_string<AsText<Args>...> line, const Args&... args) const {
        if (log()) engine::Log::Info(Name() + "." + fmt::format(line, TextOf(args)...));
    }

    bool m_bDebug = false;

private:
    template <class Value>
    static std::string TextOf(const Value& value) {
        using engine::ToText;
        if constexpr (std::is_constructible_v<std::string, Value>)
            return std::string(value);
        else
            return ToText(value);
    }

    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 CalculateClampedOffset(Vector2 delta) const;
    void ChangeVelocity(int axis, float speed, MotionlessType cause);
    /// Between the normalized position on the axis of movement and the scroll normalized position, either way.
    float Oriented(float normalized) const { return vertical() ? 1 - normalized : normalized; }

    MovementAxis m_MovementAxis = MovementAxis::None;
    bool m_ElasticityClamped = false;
    Vector2 m_ClampAmount{0, 0};
    bool m_bLog = false;

    BeginDragDelegate m_OnBeginDrag;
    DragDelegate m_OnDrag;
    EndDragDelegate m_OnEndDrag;
    ScrollDelegate m_OnScroll;
    MotionlessDelegate m_OnMotionless;

    bool m_Scrolling = false;  ///< The wheel turned in this frame.
    Ref<UITweener> m_UITweener;
};

}  // namespace vokri::DudoDod::UIWidgetKit
