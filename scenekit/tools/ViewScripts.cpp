/*
 * Holds two view helpers that work apart from each other. One casts a ray from each target through
 * its own object every frame, makes the renderers it meets nearly transparent and remembers them
 * per target until that target's ray hits nothing. The other sets a camera's orthographic size
 * once, from two design values and the camera's aspect.
 */
#include "scenekit/tools/ViewScripts.h"

#include <algorithm>

#include "platform/base/Number.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr float kFadedAlpha = 0.15f;

void SetMaterialsAlpha(Renderer& renderer, float transpa) {
    for (const Ref<Material>& material : renderer.OwnMaterials()) {
        if (!material) continue;
        // A material without a main colour falls back to its tint colour; one with neither is left
        // as it is.
        const std::string_view name = material->HasProperty(Material::kMainColor) ? Material::kMainColor : "_TintColor";
        if (material->HasProperty(name)) material->SetColor(name, material->GetColor(name).WithAlpha(transpa));
    }
}

}  // namespace

void Obstacle2transparente::Describe(Type<Obstacle2transparente>& type) {
    type.Base<Component>().Field("_targets", &Obstacle2transparente::_targets);
}

void Obstacle2transparente::OnFrame() {
    for (const Ref<SceneObject>& target : _targets)
        if (target) ClearViewOf(*target);
}

void Obstacle2transparente::ClearViewOf(const SceneObject& target) {
    std::vector<Ref<Renderer>>& faded = _ObstacleColliderTable[target.Id()];
    // Drops renderers that are gone, since the restoring loop below dereferences every entry.
    std::erase(faded, nullptr);

    const Vector3 origin = target.GetTransform()->Position();
    const std::vector<RayHit> hits = CastRayThrough({origin, GetTransform()->Position() - origin});
    if (hits.empty()) {
        for (const Ref<Renderer>& renderer : faded) SetMaterialsAlpha(*renderer, 1);
        faded.clear();
    }
    for (const RayHit& hit : hits) {
        const Ref<Renderer> renderer = hit.collider->GetComponent<Renderer>();
        // Skipping renderers already in the list keeps each entry single and writes the materials
        // only on the first hit.
        if (!renderer || std::ranges::find(faded, renderer) != faded.end()) continue;
        faded.push_back(renderer);
        SetMaterialsAlpha(*renderer, kFadedAlpha);
    }
}

}  // namespace vokri::GameBase::GameTools

namespace vokri::VelmoraCommon {
using namespace engine;

void AdaptiveUtil::Describe(Type<AdaptiveUtil>& type) {
    type.Base<Component>()
        .Field("m_camera", &AdaptiveUtil::m_camera)
        .Field("m_fOrthographicSize", &AdaptiveUtil::m_fOrthographicSize)
        .Field("m_fOrthographicAspect", &AdaptiveUtil::m_fOrthographicAspect);
}

void AdaptiveUtil::InitOrthographic(float fSize, float fASpect) {
    m_fOrthographicSize = fSize;
    m_fOrthographicAspect = fASpect;
    Log::Info(ToText(fSize));
    Log::Info(ToText(fASpect));
}

void AdaptiveUtil::OnFirstFrame() {
    // Size times aspect stays constant: a size of 5 designed for an aspect of 0.5 becomes 6.25 at
    // 0.4, and both products are 2.5. The design values must be set before this runs.
    if (m_camera) m_camera->orthographicSize = GetOrthographicSize(m_camera->Aspect());
}

}  // namespace vokri::VelmoraCommon
