/*
 * Two components that write a render queue number into a material. One is given its material and
 * writes when the number changes; the other finds the material through its renderer and writes
 * again every frame, so it also catches a material swapped in later.
 */
#include "scenekit/render/RenderQueues.h"

#include "platform/render/Renderer.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void RenderQueueChange::Describe(Type<RenderQueueChange>& type) {
    type.Base<Component>()
        .Field("material", &RenderQueueChange::material)
        .Field("m_iQueueValue", &RenderQueueChange::m_iQueueValue);
}

void RenderQueueChange::setQueueValue(int value) {
    // The new value is stored before Apply reads it. Setting an equal value leaves the material
    // untouched, even if something else has changed its queue since.
    if (std::exchange(m_iQueueValue, value) != value) Apply();
}

void RenderQueueChange::Apply() const {
    if (material) material->SetRenderQueue(m_iQueueValue);
}

void ControlParticle::Describe(Type<ControlParticle>& type) {
    type.Base<Component>()
        .Field("renderQueue", &ControlParticle::renderQueue)
        .Field("runOnlyOnce", &ControlParticle::runOnlyOnce);
}

void ControlParticle::OnFirstFrame() {
    m_renderer = GetComponent<Renderer>();
    Apply();
}

void ControlParticle::Apply() {
    if (m_renderer && m_renderer->SharedMaterial()) m_renderer->SharedMaterial()->SetRenderQueue(renderQueue);
    if (runOnlyOnce) SetEnabled(false);
}

}  // namespace vokri::GameBase::GameTools
