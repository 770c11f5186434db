#pragma once

#include "platform/ui/canvas/UiComponent.h"
#include "platform/ui/controls/ScrollMath.h"
#include "platform/ui/events/Handlers.h"

namespace vokri::engine {

/// Moves a content rectangle behind a view, on one axis or both: by dragging, by the wheel and by its own momentum.
/// It runs on unscaled time. Clipping is left to a mask.
class ScrollRect : public UiComponent, public DragHandler, public ScrollHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    /// It also needs content.
    bool IsActive() const override { return UiComponent::IsActive() && content; }

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< Without one, its own rectangle is the view.
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;  ///< The smooth time of springing back, in seconds.
    bool inertia = true;
    float decelerationRate = 0.135f;
    float wheelStep = 30;  ///< Units for each notch.

protected:
    void OnLateFrame() override;
    void OnDisable() override;

    /// Every move goes through here. A locked axis stays as it is.
    virtual void SetContentPosition(Vector2 anchoredPosition);

private:
    RectTransform& View() const { return viewport ? *viewport : *GetRectTransform(); }
    /// How far the content would have to move on from this position to fill the view.
    Vector2 OffsetAt(Vector2 position) const;
    void Glide(float seconds);

    Vector2 m_velocity;
    Vector2 m_lastPosition;
    std::optional<int> m_dragPointer;
    Vector2 m_dragAnchor;  ///< The content's position less the pointer's, when the drag began.
};

}  // namespace vokri::engine
