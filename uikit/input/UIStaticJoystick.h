#pragma once

#include "platform/device/Input.h"
#include "platform/ui/controls/ScrollRect.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A small joystick that stays in place. Its knob is the scroll content, which a drag moves within a radius.
class UIStaticJoystick : public engine::ScrollRect {
public:
    /// The direction has length 1 or 0.
    using OnMove = Delegate<void(Vector3 direction)>;
    using OnKey = Delegate<void(engine::Key key)>;

    static void Describe(engine::Type<UIStaticJoystick>& type);

    /// Half the width that the joystick had in the first frame.
    float radius() const { return m_fRadius; }
    bool dragging() const { return m_bDragging; }
    Vector3 direction() const { return directionDrag(); }
    /// Where the knob points; zero without one.
    Vector3 directionDrag() const;
    Vector3 directionKey() const { return engine::Normalized(m_v3DirectionKey); }

    virtual void RegisterOnMove(OnMove callback) { onMove = std::move(callback); }
    virtual void RegisterOnKey(OnKey callback) { onKey = std::move(callback); }
    virtual void ExecuteOnMove(Vector3 direction, bool bForce);
    /// For the game logic to pass keys through; the joystick reads none.
    virtual void ExecuteOnKey(engine::Key key) { onKey(key); }

    /// Both resets, and so two reports.
    virtual void ResetJoystick();
    /// Centres the knob and reports that, whatever the flag says.
    void ResetMove(bool bExecuteOnMove);
    void ResetKey(bool bExecuteOnMove);

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    OnMove onMove;
    OnKey onKey;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppFocus(bool focused) override;

private:
    float m_fValidDistance = 0.01f;  ///< The smallest change of direction that is worth a report.
    float m_fRadius = 0;
    Vector3 m_v3DirectionLast{0};
    Vector3 m_v3DirectionKey{0};
    bool m_bDragging = false;
};

}  // namespace vokri::DudoDod::UIWidgetKit
