/*
 * Tests an effect's box against the camera's view and acts only when the answer changes.
 * OnFirstFrame collects the box, particle systems and clips once, so ones added later are not
 * handled. OnFrame counts time up to the current interval, picks the camera, asks IsInView and
 * calls Show or Hide on a change. Hide notes which children it switched off, and Show switches
 * just those on again. Without a box collider OnFrame does nothing.
 */
#include "scenekit/vfx/EffectManager.h"

#include "platform/base/Number.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

constexpr float kMoveTolerance = 0.2f;

}  // namespace

void EffectManager::Describe(Type<EffectManager>& type) {
    type.Base<GKBehaviour>()
        .AtMostOne()
        .Field("fInViewCheckTime", &EffectManager::fInViewCheckTime)
        .Field("fOutViewCheckTime", &EffectManager::fOutViewCheckTime)
        .Field("bDebugLog", &EffectManager::bDebugLog)
        .Field("theCamera", &EffectManager::theCamera);
}

template <class... Values>
void EffectManager::Trace(std::string_view text, const Values&... values) {
    if (!bDebugLog) return;
    // Built with the first message and then kept, so a later change of name does not show in the
    // log.
    if (TAG.empty()) TAG = "[EffectManager_" + Name() + "]";
    Log::Info(((TAG + std::string(text)) + ... + ToText(values)));
}

void EffectManager::OnFirstFrame() {
    m_fCheckTime = 0;
    m_fTime = fInViewCheckTime - 0.1f;
    m_collider = GetComponentInChildren<BoxCollider>(Inactive::Include);
    if (m_collider)
        m_collider->SetEnabled(false);
    else
        Log::Error("EffectManager error must add Collider  name = " + Name());
    m_particleSys = GetComponents<ParticleSystem>();
    m_anims = GetComponents<ClipPlayer>();
}

void EffectManager::OnFrame() {
    if (!m_collider) return;
    m_fTime += Time::Delta();
    if (m_fTime < m_fCheckTime) return;
    m_camera = theCamera ? theCamera : Camera::Main();
    // m_fTime is not reset on this path, so the test runs in the first frame that has a camera.
    if (!m_camera) return;

    Trace("Update 1");
    m_fTime = 0;
    const bool visible = IsInView();
    // Stores the new state and compares the old one in a single step. The state starts as true, so
    // an effect in view from the start is not played again.
    if (std::exchange(m_bNowState, visible) == visible) return;
    Trace("Update 2 bNowState=", visible);
    m_fCheckTime = visible ? fInViewCheckTime : fOutViewCheckTime;
    if (visible)
        Show();
    else
        Hide();
}

void EffectManager::Show() {
    for (const Ref<Transform>& child : m_listEnableChild)
        if (child) child->Object()->SetActive(true);

    Trace("Update 5 particleSys.Length = ", m_particleSys.size());
    for (const Ref<ParticleSystem>& system : m_particleSys)
        if (system) system->Play();
    Trace("Update 6 anims.Length = ", m_anims.size());
    for (const Ref<ClipPlayer>& player : m_anims)
        if (player) player->PlayDefault();
}

void EffectManager::Hide() {
    m_listEnableChild.clear();
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        // A child that was already off stays out of the list; otherwise Show would turn it on.
        if (!child || !child->Object()->IsActiveSelf()) continue;
        m_listEnableChild.push_back(child);
        child->Object()->SetActive(false);
    }

    Trace("Update 3 particleSys.Length = ", m_particleSys.size());
    for (const Ref<ParticleSystem>& system : m_particleSys)
        if (system) system->Pause();
    Trace("Update 4 anims.Length = ", m_anims.size());
    // Clips are stopped, not paused, and Show starts the default one, whichever was playing.
    for (const Ref<ClipPlayer>& player : m_anims)
        if (player) player->StopAll();
}

bool EffectManager::IsInView() {
    if (m_collider) return IsInView(GetBoxColliderBounds(*m_collider), m_camera);
    Trace("IsInView error m_collider == null 111");
    return false;
}

bool EffectManager::IsInView(const Bounds& bounds, const Ref<Camera>& cam) const {
    return cam && cam->GetFrustum().Intersects(bounds);
}

bool EffectManager::IsInView(Vector3 pos, const Ref<Camera>& cam) const {
    const Ref<Camera>& camera = cam ? cam : m_camera;
    return camera && camera->Sees(pos);
}

const Bounds& EffectManager::GetBoxColliderBounds(const BoxCollider& boxcollider) {
    const Vector3 position = boxcollider.GetTransform()->Position();
    // Measures from where the bounds were last worked out, not from the last test, so slow drift
    // adds up: after 0.15 the old bounds still serve, and a further 0.1 the same way renews them.
    if (m_lastClliderPos != Vector3(0) && glm::distance(position, m_lastClliderPos) < kMoveTolerance) {
        Trace(" GetBoxColliderBounds return Catch 1111 Bounds = ", m_lastBounds);
    } else {
        m_lastClliderPos = position;
        m_lastBounds = boxcollider.WorldBounds();
        Trace(" GetBoxColliderBounds return 222 Bounds = ", m_lastBounds);
    }
    return m_lastBounds;
}

}  // namespace vokri::DudoDod
