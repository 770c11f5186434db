/*
 * Two components that read the pointer each frame. The rotating one is armed by a press on its
 * object, then subtracts each move of the first touch from a stored angle until the release
 * disarms it. The clicking one casts a ray through its camera on each press and remembers whether
 * its own object was hit.
 */
#include "scenekit/tools/InputScripts.h"

#include "core/log/ULog.h"
#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/events/EventSystem.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void HeroRotateMode::Describe(Type<HeroRotateMode>& type) {
    type.Base<Component>().Field("speed", &HeroRotateMode::speed);
}

void HeroRotateMode::OnFirstFrame() {
    // Read once. Drags build on this copy, so a turn made elsewhere is overwritten by the next
    // drag.
    eulerAngle = GetTransform()->EulerAngles();
    bDown = false;
}

void HeroRotateMode::OnFrame() {
    if (!bDown) return;
    const std::vector<Touch>& touches = Input::Touches();
    if (!touches.empty() && touches.front().phase == TouchPhase::Moved) {
        if (CheckUICollider()) return;
        // At speed 15, an axis value of 0.2 lowers y by 3 degrees.
        eulerAngle.y -= Input::MouseAxes().x * speed;
        GetTransform()->SetEulerAngles(eulerAngle);
    }
    if (Input::MouseWentUp()) bDown = false;
}

bool HeroRotateMode::CheckUICollider() const {
    const Ref<EventSystem> events = EventSystem::Current();
    if (!events) return false;
    const std::vector<Ref<SceneObject>> results = events->RaycastAll(Input::MousePosition());
    // A lone hit on this object does not block the drag, but two hits do, even if one of them is
    // this object.
    return results.size() == 1 ? results.front() != Object() : !results.empty();
}

void ClickObject::Describe(Type<ClickObject>& type) {
    type.Base<Component>()
        .Field("activeCamera", &ClickObject::activeCamera)
        .Field("m_bClickEnable", &ClickObject::m_bClickEnable);
}

void ClickObject::OnFirstFrame() {
    if (activeCamera) return;
    ULog::Log(ULog::_ERROR, "ClickObject Start error activeCamera == null gameObject = " + Name(), "AA0000");
}

void ClickObject::OnFrame() {
    if (!m_bClickEnable || !activeCamera || !Input::MouseWentDown()) return;
    const std::optional<RayHit> hit = CastRay(activeCamera->ScreenPointToRay(Input::MousePosition()));
    // A press that hits nothing stores false, and the answer stands until the next tested press.
    m_wasHit = hit && hit->collider->Object() == Object();
}

}  // namespace vokri::GameBase::GameTools
