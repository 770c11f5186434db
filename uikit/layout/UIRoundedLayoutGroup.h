#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Spreads its children evenly around an ellipse centred on its middle. The child alignment says where the ring
/// starts. Its setters do not mark the layout.
class UIRoundedLayoutGroup : public engine::LayoutGroup {
public:
    /// The direction in which the places of a ring follow each other.
    enum class StartDiversion { Clockwise, Anticlockwise };

    static constexpr float PI = engine::kPi;

    static void Describe(engine::Type<UIRoundedLayoutGroup>& type);

    /// The full width and height of the ellipse.
    Vector2 axis() const { return m_v2Axis; }
    void setAxis(Vector2 value) { m_v2Axis = value; }
    StartDiversion diversion() const { return m_startDiversion; }
    void setDiversion(StartDiversion value) { m_startDiversion = value; }
    /// The direction of the child alignment, in degrees. The value set counts only with the alignment in the middle.
    float startAngleOffset() const;
    void setStartAngleOffset(float degrees) { m_fStartAngleOffset = engine::Clamp(degrees, -360, 360); }
    float startRadianOffset() const { return startAngleOffset() * engine::kDegToRad; }

    /// Anchors each child at its middle, keeping its size, and puts it in its place.
    virtual void SetLayoutRounded();

    void Measure(int axis) override;
    void Arrange(int) override { SetLayoutRounded(); }

private:
    Vector2 PlaceOf(size_t child) const;

    Vector2 m_v2Axis{0, 0};
    StartDiversion m_startDiversion = StartDiversion::Clockwise;
    float m_fStartAngleOffset = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
