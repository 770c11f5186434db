#pragma once

#include "platform/render/Collider.h"

namespace vokri::engine {
class Camera;
}

namespace vokri::GameBase::GameTools {

/// Lets a finger that lands on the object's collider turn the object about the vertical, except while it is over UI.
class HeroRotateMode : public engine::Component, public engine::PressListener {
public:
    static void Describe(engine::Type<HeroRotateMode>& type);

    void OnPressed() override { bDown = true; }

    /// Degrees for each unit of `Input::MouseAxes`.
    float speed = 15;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Whether the pointer is over any UI other than this object alone.
    bool CheckUICollider() const;

    bool bDown = false;
    Vector3 eulerAngle;
};

/// Finds out whether a press of the primary button lands on its object. No action follows from that.
class ClickObject : public engine::Component {
public:
    static void Describe(engine::Type<ClickObject>& type);

    /// Whether the nearest collider under the last tested press was this object's.
    bool WasHit() const { return m_wasHit; }

    /// Nothing is tested without it.
    Ref<engine::Camera> activeCamera;
    bool m_bClickEnable = true;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool m_wasHit = false;
};

}  // namespace vokri::GameBase::GameTools
