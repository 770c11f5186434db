#pragma once

#include "platform/scene/Component.h"

namespace vokri::DudoDod {

/// Tilts its object a few degrees about its first rotation as the device turns. Only the tilt is limited: after a long
/// turn it stays at its limit until the device has turned back as far.
class GyroController : public engine::Component {
public:
    static void Describe(engine::Type<GyroController>& type);

    /// Takes the present rotation as the one at rest, and unlocks. The first frame does this.
    void Init();

    bool locked() const { return mLocked; }
    /// Locking goes back to the rotation at rest, and switches the gyroscope off for the whole app.
    void setLocked(bool locked);

    Vector3 mInitEuler{0};  ///< `Init` replaces it.
    // The degrees that a rate of one radian a second adds in each frame, however long that is.
    float mXRotateRateScale = 0.15f;
    float mYRotateRateScale = 0.15f;
    float mRestoreRate = 1;  ///< The share of the way to the tilt that one frame covers.
    // In degrees.
    float mXMaxRotateRate = 4;
    float mYMaxRotateRate = 6;

protected:
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;

private:
    Ref<engine::Transform> mTransform;  ///< Empty before `Init`.
    Quaternion mInitRotation{1, 0, 0, 0};
    float mXRotateRate = 0;
    float mYRotateRate = 0;
    bool mLocked = false;
};

}  // namespace vokri::DudoDod
