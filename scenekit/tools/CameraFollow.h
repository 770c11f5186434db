#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// Marks a camera object.
class CameraView : public engine::Component {};

/// The simple follow camera: it trails a target at an offset, swings to a close-up on request, or glides to a fixed
/// point. The fixed point wins over a focus, and a focus over following. A focus waits while there is no target.
class CameraFollow : public engine::Component {
public:
    using DelegateLuaMethod = Delegate<void(const std::any& self, const std::any& parame)>;

    /// The blend rate of following, per second.
    static constexpr float FLOOW_SPEED = 5;
    // For the game logic. A bound holds the lower and upper limit of one axis, then of the other.
    static constexpr float FOCUS_SPEED = 10;
    static constexpr float FOCUS_BACK_SPEED = 2;
    static constexpr std::array<float, 4> CAMERA_BOUND{-39, 39, -23.1f, 23.1f};
    static constexpr std::array<float, 4> FISH_BOUND{-48, 48, -27, 27};

    static void Describe(engine::Type<CameraFollow>& type);

    void SetTarget(const Ref<engine::Transform>& newTarget, bool bInstant);
    /// Also leaves the fixed point, but does not end a focus.
    void RemoveTarget();
    /// Glides to a world point at the blend rate `speed`; a rate of 0 or less goes back to the target.
    void FocusTargetPos(Vector3 pos, float speed);

    /// Focuses for `seconds` of real time. Without `isProcess` the rig jumps to the close-up.
    void setFocusingTime(float seconds, bool isProcess, float speed);
    /// Focuses until `setFocusingOver`, and calls `luaMethod` once on arrival. It may start the next focus.
    void setFocusingLua(DelegateLuaMethod luaMethod, std::any self, std::any parame, float speed);
    void setFocusingOver();

    /// Put where the rig is after each move.
    Ref<engine::Transform> relationCamera;
    Ref<engine::Transform> target;
    /// From the target, or from the fixed point, to the rig.
    Vector3 deviation{0};
    /// From the target to the close-up.
    Vector3 focusPos{0, 5.5f, -6};
    float focusTime = 1;
    float focusSpeed = 10;  ///< Units per second.

protected:
    void OnFrame() override;

private:
    void BlendTowards(Vector3 point, float rate);
    void StepFocus();

    DelegateLuaMethod focusLuaMethod;
    std::any luaSelf;
    std::any luaParame;
    bool isFocusing = false;
    bool focusWait = false;  ///< The callback has fired.
    float startFocusTime = 0;
    Vector3 targetPos{0};
    float targetPosSpeed = 0;
    bool isTargetPos = false;
};

}  // namespace vokri::GameBase::GameTools
