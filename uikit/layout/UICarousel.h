#pragma once

#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/events/Handlers.h"
#include "uikit/layout/UIRoundedLayoutGroup.h"

namespace vokri::DudoDod::UIWidgetKit {

/// The base of the two carousels: a ring of places on an ellipse, which the player turns by dragging or with the wheel
/// and which coasts after a fling. An "angle" is in degrees and a "radian" in radians, both counterclockwise.
///
/// A setter only stores its value unless it says more; the ring shows the change when it is next laid out.
class UICarousel : public engine::UiComponent,
                   public engine::Rebuildable,
                   public engine::DragHandler,
                   public engine::ScrollHandler {
public:
    using StartDiversion = UIRoundedLayoutGroup::StartDiversion;

    static constexpr float PI = engine::kPi;

    static void Describe(engine::Type<UICarousel>& type);

    Ref<engine::RectTransform> rectTransform() const { return GetRectTransform(); }

    StartDiversion diversion() const { return m_startDiversion; }
    virtual void setDiversion(StartDiversion value) { m_startDiversion = value; }
    /// Tilts the whole ellipse, clockwise.
    float eulerAngleOffset() const { return m_fEulerAngleOffset; }
    void setEulerAngleOffset(float value) { m_fEulerAngleOffset = engine::Clamp(value, -360, 360); }
    float eulerRadianOffset() const { return m_fEulerAngleOffset * engine::kDegToRad; }
    /// Above 0 it draws the places towards the first. Below 0 it draws them towards the half turn when symmetric,
    /// and otherwise does as above in the opposite direction.
    float clamp() const { return m_fClamp; }
    void setClamp(float value) { m_fClamp = engine::Clamp(value, -1, 1); }
    bool symmetryClamp() const { return m_bSymmetryClamp; }
    void setSymmetryClamp(bool value) { m_bSymmetryClamp = value; }
    /// The scale of a place by its angle: 0..1 spans the full turn, or the half turn either way when symmetric.
    const engine::Curve& curveScale() const { return m_curveScale; }
    void setCurveScale(engine::Curve value) { m_curveScale = std::move(value); }
    bool symmetryScale() const { return m_bSymmetryScale; }
    void setSymmetryScale(bool value) { m_bSymmetryScale = value; }

    bool ignoreTimeScale() const { return m_bIgnoreTimeScale; }
    void setIgnoreTimeScale(bool value) { m_bIgnoreTimeScale = value; }
    bool inertia() const { return m_bInertia; }
    void setInertia(bool value) { m_bInertia = value; }
    /// The fraction of the velocity that survives a second of coasting.
    float decelerationRate() const { return m_fDecelerationRate; }
    void setDecelerationRate(float value) { m_fDecelerationRate = value; }
    float dragSensitivity() const { return m_fDragSensitivity; }
    void setDragSensitivity(float value) { m_fDragSensitivity = value; }
    float scrollSensitivity() const { return m_fScrollSensitivity; }
    void setScrollSensitivity(float value) { m_fScrollSensitivity = value; }

    /// The turn as last laid out. Setting it stops the ring there and lays it out afresh.
    float angle() const { return m_fAngle; }
    void setAngle(float value);
    /// In radians per second.
    float velocity() const { return m_fVelocity; }
    void setVelocity(float value) { m_fVelocity = value; }

    // These two change the turn without laying the ring out.
    virtual void AddRadian(float fDeltaRadian) { m_fCurrRadian += fDeltaRadian; }
    virtual void SetRadian(float fRadian) { m_fCurrRadian = fRadian; }
    virtual void ResetRadian() { setAngle(0); }
    virtual void StopMovement() { m_fVelocity = 0; }

    /// The point at that angle on the tilted ellipse of that full width and height.
    virtual Vector3 GetPointByRadian(float fWidth, float fHeight, float fRadian) const;
    /// The box of its own rectangle, in local space.
    virtual Bounds GetBounds() const;
    virtual void UpdateBounds() { m_bounds = GetBounds(); }

    /// While active: marks its rectangle for layout, and lays the ring out now.
    virtual void SetDirty();
    /// The same, and has the bounds read again at the next rebuild.
    virtual void SetDirtyCaching();
    /// Rebuilds the canvases now, unless that has happened since it was enabled or is under way.
    virtual void EnsureLayoutHasRebuilt();
    void Rebuild(engine::RebuildStage stage) override;

    void OnPotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;

protected:
    /// Where a place of the ring stands at some turn.
    struct Pose {
        float radian;   ///< From where the first place stands on an unturned ring.
        float wrapped;  ///< The same within one turn from 0.
        float scale;
    };

    UICarousel() = default;

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnRectResized() override;

    /// Lays the ring out at the current turn. `afresh` says that more than the turn may have changed.
    virtual void LayOut(bool afresh) = 0;
    /// One frame's movement of a ring that is not being dragged.
    virtual void Glide(float seconds) = 0;
    /// The point of local space about which drags are measured.
    virtual Vector2 DragCenter() const { return {0, 0}; }
    /// What must be added to a further turn of `delta` to keep the ring from passing a hard stop.
    virtual float HardStopOffset(float /*delta*/) const { return 0; }

    virtual void UpdateCachedData() {}
    virtual void UpdatePrevData() { m_fPrevRadian = m_fCurrRadian; }

    bool IsClockwise() const { return m_startDiversion == StartDiversion::Clockwise; }
    /// The size of `radian` with the sign of the ring's direction.
    float Directed(float radian) const;
    /// For the place that lies `distance` radians along the ring from the first.
    Pose PoseOf(float distance, float turn) const;
    /// Slows the ring down by a frame of coasting, and gives the turn that it makes meanwhile.
    float Coast(float seconds);

    float m_fAngle = 0;
    float m_fVelocity = 0;
    float m_fCurrRadian = 0;
    bool m_bScrolling = false;  ///< The wheel was turned in this frame.
    Bounds m_bounds;

private:
    float Compressed(float distance) const;
    std::optional<Vector2> LocalPointOf(const engine::PointerEvent& event, const Ref<engine::Camera>& camera) const;

    StartDiversion m_startDiversion = StartDiversion::Clockwise;
    float m_fEulerAngleOffset = 0;
    float m_fClamp = 0;
    bool m_bSymmetryClamp = false;
    engine::Curve m_curveScale = engine::Curve::Linear(0, 1, 1, 1);
    bool m_bSymmetryScale = false;
    bool m_bIgnoreTimeScale = true;
    bool m_bInertia = true;
    float m_fDecelerationRate = 0.135f;
    float m_fDragSensitivity = 1;
    float m_fScrollSensitivity = 10;

    float m_fPrevRadian = 0;
    bool m_bDragging = false;
    bool m_bHasRebuiltLayout = false;
    Vector2 m_v2PointerStartLocalCursor{0, 0};
    float m_fPointerStartRadian = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
