#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/device/Input.h"

namespace vokri::engine {
class Camera;
class Canvas;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// Turns the drag of a finger that lands in its rectangle into a direction. It reads the touches itself, so it needs
/// no graphic to be hit. A finger first presses it, and drags it once it has travelled the trigger distance.
///
/// Content must assign the base ring, the knob and the vane, all children of the joystick. Points are in the
/// joystick's local space unless they are called screen points.
class UIDynamicJoystick : public UKBehaviour {
public:
    /// Gets the topmost UI object under the touch, if there is one; true accepts the touch.
    using OnValidateInput = Delegate<bool(const Ref<engine::SceneObject>& hit)>;
    /// Comes after the first `OnMove` of the drag.
    using OnBeginMove = Delegate<void(Vector3 point)>;
    /// The direction has length 1 or 0.
    using OnMove = Delegate<void(Vector3 direction)>;
    using OnEndMove = Delegate<void()>;
    using OnKey = Delegate<void(engine::Key key, bool isPressed)>;

    static void Describe(engine::Type<UIDynamicJoystick>& type);

    /// The outermost canvas at or above `transform`, active or not.
    static Ref<engine::Canvas> FindRootCanvas(const Ref<engine::Transform>& transform);
    /// The main camera if it draws the layer, else the first enabled one that does.
    static Ref<engine::Camera> FindCameraForLayer(int layer);

    Ref<engine::RectTransform> transBase() const { return m_transBase; }
    void setTransBase(const Ref<engine::RectTransform>& base) { m_transBase = base; }
    Ref<engine::RectTransform> transContent() const { return m_transContent; }
    void setTransContent(const Ref<engine::RectTransform>& knob) { m_transContent = knob; }
    Ref<engine::RectTransform> transVane() const { return m_transVane; }
    void setTransVane(const Ref<engine::RectTransform>& vane) { m_transVane = vane; }

    int triggerDistance() const { return m_iTriggerDistance; }
    void setTriggerDistance(int distance) { m_iTriggerDistance = distance; }
    /// The smallest change of direction that is worth a report.
    float validDistance() const { return m_fValidDistance; }
    void setValidDistance(float distance) { m_fValidDistance = distance; }
    bool horizontal() const { return m_bHorizontal; }
    void setHorizontal(bool used) { m_bHorizontal = used; }
    bool vertical() const { return m_bVertical; }
    void setVertical(bool used) { m_bVertical = used; }
    /// Whether a touch needs the approval of `onValidateInput`.
    bool isValidateInput() const { return m_bValidateInput; }
    void setIsValidateInput(bool validate) { m_bValidateInput = validate; }
    /// Whether a finger that is already down may slide in.
    bool isAllowMoving() const { return m_bAllowMoving; }
    void setIsAllowMoving(bool allow) { m_bAllowMoving = allow; }
    /// The seconds after which a held direction is reported again; 0 for never.
    float onMoveDuration() const { return m_fOnMoveDuration; }
    void setOnMoveDuration(float seconds) { m_fOnMoveDuration = seconds; }
    /// Whether it stays where content put the base, instead of centring on the press.
    bool isStatic() const { return m_bStatic; }
    void setIsStatic(bool isStatic) { Change(m_bStatic, isStatic); }
    bool isDisplay() const { return m_bDisplay; }
    void setIsDisplay(bool display) { Change(m_bDisplay, display); }
    /// Whether the graphics show only during a drag.
    bool isDisappear() const { return m_bDisappear; }
    void setIsDisappear(bool disappear) { Change(m_bDisappear, disappear); }

    /// How far the knob travels: half the width that the base had in the first frame.
    float radius() const { return m_fRadius; }
    bool isPressed() const { return m_bPressed; }
    bool isTweaking() const { return m_bTweaking; }
    Vector3 direction() const { return directionDrag(); }
    Vector3 directionDrag() const;
    Vector3 directionKey() const { return engine::Normalized(m_v3DirectionKey); }
    /// Degrees clockwise from up, -180 to 180.
    float angle() const;

    Ref<engine::Canvas> canvas();
    Ref<engine::Canvas> rootCanvas();
    Ref<engine::Camera> worldCamera();

    /// Also switches validation on.
    virtual void RegisterOnValidateInput(OnValidateInput callback);
    virtual void RegisterOnBeginMove(OnBeginMove callback) { onBeginMove = std::move(callback); }
    virtual void RegisterOnMove(OnMove callback) { onMove = std::move(callback); }
    virtual void RegisterOnEndMove(OnEndMove callback) { onEndMove = std::move(callback); }
    virtual void RegisterOnKey(OnKey callback) { onKey = std::move(callback); }

    /// With validation on, it refuses when there is no event system or no callback, and when the callback throws.
    virtual bool ExecuteOnValidateInput(Vector2 screenPoint);
    virtual void ExecuteOnBeginMove(Vector3 point) { onBeginMove(point); }
    virtual void ExecuteOnMove(Vector3 direction, bool bForce);
    virtual void ExecuteOnEndMove() { onEndMove(); }
    /// For the game logic to pass keys through; the joystick reads none.
    virtual void ExecuteOnKey(engine::Key key, bool isPressed) { onKey(key, isPressed); }

    /// Lets go and reports the zero direction, without `onEndMove`.
    void ResetJoystick();
    void ResetMove(bool bExecuteOnMove);
    void ResetKey(bool bExecuteOnMove);
    /// Reports the direction of a running drag again.
    void Repair();

    // These do nothing unless `isDisplay`.
    void SetBaseLocalPosition(Vector3 point);
    void SetContentLocalPosition(Vector3 point);
    void SetVaneLocalEulerAngles(float angle);

    Vector3 ScreenPointToLocalPoint(Vector2 screenPoint);

    OnValidateInput onValidateInput;
    OnBeginMove onBeginMove;
    OnMove onMove;
    OnEndMove onEndMove;
    OnKey onKey;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppFocus(bool focused) override;
    void OnRectResized() override { SetDirty(); }

    /// For a subclass to call in place of the touch pass.
    virtual void OnMouseInput();
    virtual void OnTouchInput();
    virtual void OnPress(Vector3 point);
    virtual void OnBeginDrag(Vector3 point);
    virtual void OnDrag(Vector3 point);
    virtual void OnEndDrag(bool bExecuteOnMove);

    bool IsValidInput(Vector3 point) const { return m_rectValidArea.Contains(point); }

private:
    static constexpr int kNoFinger = -1;

    struct TouchInfo {
        int fingerId;
        Vector3 pressPosition;
    };

    void Change(bool& setting, bool value);
    void SetDirty();
    void SetPosition();
    void SetDisplay();
    Vector3 Center() const { return m_bStatic ? m_v3InitPosition : m_v3PressPosition; }
    bool HasTriggered(Vector3 pressPosition, Vector3 point) const;

    /// The local point of a pointer that may drive the joystick.
    std::optional<Vector3> Admit(Vector2 screenPoint);
    void AcceptTouch(const engine::Touch& touch, bool isAlone);
    /// True when that released the joystick and no accepted finger is left.
    bool EndTouch(int fingerId);
    void FollowTouch(const engine::Touch& touch);

    Ref<engine::RectTransform> m_transBase;
    Ref<engine::RectTransform> m_transContent;
    Ref<engine::RectTransform> m_transVane;
    int m_iTriggerDistance = 30;
    float m_fValidDistance = 0.01f;
    bool m_bHorizontal = true;
    bool m_bVertical = true;
    bool m_bValidateInput = false;
    bool m_bAllowMoving = false;
    bool m_bStatic = false;
    bool m_bDisplay = true;
    bool m_bDisappear = true;
    float m_fOnMoveDuration = 0;

    Ref<engine::Canvas> m_canvas;
    Ref<engine::Canvas> m_rootCanvas;
    Ref<engine::Camera> m_worldCamera;
    Ref<engine::SceneObject> m_goBase;
    Ref<engine::SceneObject> m_goContent;
    Ref<engine::SceneObject> m_goVane;
    Rect m_rectValidArea;
    float m_fRadius = 0;
    Vector3 m_v3InitPosition{0};
    bool m_bStarted = false;

    std::unordered_map<int, TouchInfo> m_dicTouchInfos;
    int m_iMyFingerId = kNoFinger;
    bool m_bPressed = false;
    bool m_bTweaking = false;
    Vector3 m_v3PressPosition{0};
    Vector3 m_v3DirectionDrag{0};  ///< From the centre to the finger.
    Vector3 m_v3DirectionKey{0};
    Vector3 m_v3DirectionLast{0};
    float m_fCurExecuteMoveTime = 0;  ///< Since the last report.
};

}  // namespace vokri::DudoDod::UIWidgetKit
