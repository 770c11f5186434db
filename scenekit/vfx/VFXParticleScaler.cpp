/*
 * Keeps a begin scale for the transform of each drawn particle system and sets local scales from
 * it. Creation records the sizes; each enable drops the records that left the subtree, adds new
 * systems and applies the scale again.
 */
#include "scenekit/vfx/VFXParticleScaler.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

void VFXParticleScaler::Describe(Type<VFXParticleScaler>& type) {
    type.Base<VKBehaviour>()
        .Field("m_v3Scale", &VFXParticleScaler::m_v3Scale)
        .Method("Load", &VFXParticleScaler::Load)
        .Method("Adapt", &VFXParticleScaler::Adapt)
        .Method("Set", &VFXParticleScaler::Set);
}

void VFXParticleScaler::Load() {
    m_listScaleDatas.clear();
    RecordNewSystems();
}

void VFXParticleScaler::Adapt() {
    // It starts from the record and not from the present scale, so repeating it changes nothing: a
    // recorded 2 times 1.5 gives 3 each time.
    for (const ScaleData& data : m_listScaleDatas)
        if (data.transform) data.transform->SetLocalScale(data.v3BeginScale * m_v3Scale);
}

void VFXParticleScaler::Set() {
    for (ScaleData& data : m_listScaleDatas) {
        data.v3BeginScale = m_v3Scale;
        if (data.transform) data.transform->SetLocalScale(m_v3Scale);
    }
}

void VFXParticleScaler::OnEnable() {
    // Known systems keep their record, even while culled, or a pooled effect would grow with every use.
    std::erase_if(m_listScaleDatas, [this](const ScaleData& data) {
        return !data.transform || !data.transform->IsWithin(GetTransform());
    });
    // New systems are recorded before `Adapt` runs, while they still have their unscaled size.
    RecordNewSystems();
    Adapt();
}

void VFXParticleScaler::RecordNewSystems() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        const Ref<Transform> transform = system->GetTransform();
        if (system->IsDrawn() && std::ranges::count(m_listScaleDatas, transform, &ScaleData::transform) == 0)
            m_listScaleDatas.push_back({transform, transform->LocalScale()});
    }
}

}  // namespace vokri::DudoDod::VFXKit
