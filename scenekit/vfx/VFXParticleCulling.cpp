/*
 * Lets a culling group with one sphere decide whether the renderers under `target` are enabled.
 * The group is built on first use, normally by the first enable, and its present visibility is
 * applied at once. From then on its visibility event switches the renderers, while each frame
 * moves the sphere to the target. Disabling stops the group but leaves the renderers as they are.
 */
#include "scenekit/vfx/VFXParticleCulling.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

void VFXParticleCulling::Describe(Type<VFXParticleCulling>& type) {
    type.Base<VKBehaviour>()
        .Field("target", &VFXParticleCulling::target)
        .Field("cullingRadius", &VFXParticleCulling::cullingRadius);
}

const std::shared_ptr<CullingGroup>& VFXParticleCulling::cullingGroup() {
    if (m_cullingGroup) return m_cullingGroup;
    m_cullingBounds = std::make_shared<std::vector<Sphere>>(1, Sphere{{}, cullingRadius});
    m_cullingGroup = CullingGroup::Create();
    m_cullingGroup->camera = Camera::Main();
    m_cullingGroup->spheres = m_cullingBounds;
    m_stateListener = m_cullingGroup->visibilityChanged.Add([self = Ref(this)](size_t, bool visible) {
        if (self) self->OnStateChanged(visible);
    });
    Cull(m_cullingGroup->IsVisible(0));
    return m_cullingGroup;
}

const std::vector<Ref<Renderer>>& VFXParticleCulling::particleRenderers() {
    if (!m_particleRenderers) m_particleRenderers = target->GetComponentsInChildren<Renderer>();
    return *m_particleRenderers;
}

void VFXParticleCulling::SetRenderers(bool enable) {
    // The list is kept from its first use, so a renderer may have been destroyed since; the check
    // skips it.
    for (const Ref<Renderer>& renderer : particleRenderers())
        if (renderer) renderer->SetEnabled(enable);
}

void VFXParticleCulling::OnEnable() {
    cullingGroup()->enabled = true;
}

void VFXParticleCulling::OnFrame() {
    // A group handed in before the first use leaves the bounds null, and then no sphere is moved.
    if (!m_cullingBounds || !target) return;
    for (Sphere& sphere : *m_cullingBounds) sphere.center = target->Position();
}

void VFXParticleCulling::OnDisable() {
    if (m_cullingGroup) m_cullingGroup->enabled = false;
}

void VFXParticleCulling::OnDestroy() {
    if (m_cullingGroup) m_cullingGroup->visibilityChanged.Remove(m_stateListener);
    m_cullingGroup = nullptr;
}

}  // namespace vokri::DudoDod::VFXKit
