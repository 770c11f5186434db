#pragma once

#include "platform/ui/controls/Selectable.h"

namespace vokri::engine {

/// A handle that slides in a track, which is the handle's parent. Pressing beside the handle brings it to the pointer.
class Scrollbar : public Selectable, public DragHandler {
public:
    /// The way in which the value grows.
    enum class Direction { Rightward, Leftward, Upward, Downward };

    static void Describe(Type<Scrollbar>& type);

    /// The user keeps it within 0..1. Code may set more or less, as it does for a list that is pulled past its end.
    float Value() const { return m_value; }
    /// Raises `onValueChanged` if that is a change.
    void SetValue(float value);
    /// The handle's share of the track, limited to 0..1.
    float HandleSize() const { return m_handleSize; }
    void SetHandleSize(float size);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Event<float> onValueChanged;

protected:
    void OnEnable() override;

private:
    int Axis() const { return m_direction == Direction::Rightward || m_direction == Direction::Leftward ? 0 : 1; }
    /// Between a value and a share of the handle's travel from the left or the bottom; the same both ways.
    float Oriented(float share) const;
    float HandleStart() const;
    /// Where the pointer is along the track, in track lengths from the left or the bottom.
    std::optional<float> PlaceOnTrack(const PointerEvent& event) const;
    void MoveHandleTo(float start);
    void PlaceHandle();

    Ref<RectTransform> m_handle;
    Direction m_direction = Direction::Rightward;
    float m_value = 0;
    float m_handleSize = 0.2f;
    float m_grip = 0;  ///< From the start of the handle to the pointer that holds it.
};

}  // namespace vokri::engine
