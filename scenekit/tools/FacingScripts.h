#pragma once

#include "platform/render/Renderer.h"

namespace vokri::engine {
class Camera;
}

namespace vokri::GameBase::GameTools {

/// A billboard: while the renderer on its object is visible, it turns the object's forward axis to the camera.
class CTLLookAt : public engine::Component, public engine::VisibilityListener {
public:
    static void Describe(engine::Type<CTLLookAt>& type);

    /// Without one, the main camera is faced.
    void SetCamera(const Ref<engine::Camera>& cam) { _Camera = cam; }
    /// Puts the object back where it stood in its first frame.
    void Reset();

    void OnVisibilityChanged(bool visible) override { _updateEnabled = visible; }

    /// How far the object is pushed from its first place towards the camera. 0 leaves its position alone.
    float _Offset = 0;
    /// Otherwise the first frame sets the z scale to 1.
    bool _3DScale = false;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Ref<engine::Camera> _Camera;
    Vector3 _posBirth;
    bool _updateEnabled = false;
};

/// Keeps the object's forward axis on a camera.
class LookAtCamera : public engine::Component {
public:
    static void Describe(engine::Type<LookAtCamera>& type);

    /// The main camera of the first frame, when none is given.
    Ref<engine::Camera> cameraToLookAt;
    /// Whether the yaw is then taken out again.
    bool bClearYRotate = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// Keeps an object's world position, its world rotation or both while its parent moves.
/// Enabling it while it holds takes the present pose as the new one to keep.
class HoldWorldPos : public engine::Component {
public:
    static void Describe(engine::Type<HoldWorldPos>& type);

    void StartHold();
    void StopHold() { m_bRuning = false; }

    bool m_bHoldPos = false;
    bool m_bHoldRotation = false;
    bool m_bRuning = false;

protected:
    void OnEnable() override { RenewHold(); }
    void OnFirstFrame() override { RenewHold(); }
    void OnFrame() override;

private:
    void RenewHold();

    Vector3 m_v3WordPos;
    Quaternion m_qWordRotation{1, 0, 0, 0};
};

}  // namespace vokri::GameBase::GameTools
