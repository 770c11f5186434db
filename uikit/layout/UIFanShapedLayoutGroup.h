#pragma once

#include "platform/ui/events/Handlers.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Spreads its children clockwise over an arc of an ellipse, like a hand of cards. It sets only their anchored
/// positions and their rotations; padding and child alignment play no part. Angles are in degrees.
class UIFanShapedLayoutGroup : public engine::LayoutGroup {
public:
    /// Whether a child stays upright in the world, or is turned to its angle.
    enum class ChildRectAlignment { Horizontal, RotateAliasFanCenter };

    static constexpr float PI = engine::kPi;

    static void Describe(engine::Type<UIFanShapedLayoutGroup>& type);

    /// The full width and height of the ellipse.
    Vector2 FanAxisVector() const { return m_FanAxisVector; }
    void SetFanAxisVector(Vector2 value) { m_FanAxisVector = value; }
    /// The middle of the arc, kept within half its width of 0. Setting it does not mark the layout.
    float StartAngle() const { return m_fStartAngle; }
    void SetStartAngle(float value) { m_fStartAngle = engine::Clamp(value, -m_fAngleArea / 2, m_fAngleArea / 2); }
    /// Sets the width of the arc, and marks the layout.
    void SetAngleArea(float area);
    void DoSetDirty() { MarkLayoutDirty(); }

    void Measure(int axis) override;
    void Arrange(int axis) override;

    /// How far to the left the centre of the ellipse lies.
    float FanCenterXOffset = 400;

private:
    float AngleOf(size_t child) const;
    Vector2 PlaceOf(size_t child) const;

    Vector2 m_FanAxisVector{0, 0};
    ChildRectAlignment m_ChildRectAlignment = ChildRectAlignment::Horizontal;
    float m_fStartAngle = 0;
    float m_fAngleArea = 0;
};

/// Swings a fan by one step for each drag event: up while the pointer rises, else down.
class FanDragView : public engine::Component, public engine::DragHandler {
public:
    static void Describe(engine::Type<FanDragView>& type);

    void OnDrag(const engine::PointerEvent& event) override;

    Ref<UIFanShapedLayoutGroup> uIFanShapedLayoutGroup;
    float scrollFactor = 5;
};

}  // namespace vokri::DudoDod::UIWidgetKit
