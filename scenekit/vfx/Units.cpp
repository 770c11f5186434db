/*
 * Links units with the parts that draw them, from both ends: a part looks upwards for its nearest
 * unit and enters itself there, while a unit searches its subtree for parts that belong to it.
 * Either side may come first, since entering a part twice has no effect. The unit's queries and
 * its switch for showing then run over that list. Apart from this, units enter a shared registry
 * when enabled and leave it when disabled.
 */
#include "scenekit/vfx/Units.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {

using namespace engine;

namespace {

bool Draws(const Ref<UnitRenderer>& part) {
    return part && part->renderer();
}

}  // namespace

void UnitManager::Describe(Type<UnitManager>& type) {
    type.Base<GKBehaviour>()
        .Field("m_listUnitRenderers", &UnitManager::m_listUnitRenderers)
        .Method("SetRendererState", &UnitManager::SetRendererState);
}

std::vector<Ref<UnitManager>>& UnitManager::Registry() {
    // The vector is created at the first use and never destroyed, so a unit that is disabled while
    // statics are being torn down can still reach it.
    static auto& m_listUnitManagers = *new std::vector<Ref<UnitManager>>();
    return m_listUnitManagers;
}

void UnitManager::OnEnable() {
    Registry().emplace_back(this);
}

void UnitManager::OnFirstFrame() {
    CollectUnitRenderers();
}

void UnitManager::OnDisable() {
    std::erase(Registry(), Ref(this));
}

const Ref<Collider>& UnitManager::collider() const {
    // A hit is kept, but while there is no collider each call searches the subtree again.
    if (!m_collider) m_collider = GetComponentInChildren<Collider>(Inactive::Include);
    return m_collider;
}

Ref<UnitRenderer> UnitManager::mainUnitRenderer() const {
    return m_listUnitRenderers.empty() ? nullptr : m_listUnitRenderers.front();
}

void UnitManager::CollectUnitRenderers() {
    m_listUnitRenderers.clear();
    // Asking a part without a unit for its manager binds it, which may already add it to this
    // list. The call that follows then finds it present and adds nothing. A part of a nested unit
    // answers with that unit and is left out.
    for (const Ref<UnitRenderer>& part : GetComponentsInChildren<UnitRenderer>(Inactive::Include))
        if (part->unitManager() == this) CollectUnitRenderer(part);
}

void UnitManager::CollectUnitRenderer(const Ref<UnitRenderer>& unitRenderer) {
    if (unitRenderer && std::ranges::count(m_listUnitRenderers, unitRenderer) == 0)
        m_listUnitRenderers.push_back(unitRenderer);
}

void UnitManager::DiscardUnitRenderer(const Ref<UnitRenderer>& unitRenderer) {
    // A copy, as the caller may have passed an entry of the list.
    std::erase(m_listUnitRenderers, Ref(unitRenderer));
}

bool UnitManager::HasRenderer() const {
    return std::ranges::any_of(m_listUnitRenderers, Draws);
}

bool UnitManager::HasVisibleRenderer() const {
    // The part must have a renderer, be flagged visible and be active in the hierarchy.
    return std::ranges::any_of(m_listUnitRenderers, [](const auto& part) { return Draws(part) && part->isVisible(); });
}

void UnitManager::SetRendererState(bool bShow) {
    // A copy, as the visibility listeners that this reaches may change the list.
    for (const Ref<UnitRenderer>& part : std::vector(m_listUnitRenderers))
        if (Draws(part)) part->renderer()->SetEnabled(bShow);
}

void UnitRenderer::Describe(Type<UnitRenderer>& type) {
    type.Base<GKBehaviour>()
        .Field("m_unitManager", &UnitRenderer::m_unitManager)
        .Field("m_bVisible", &UnitRenderer::m_bVisible);
}

const Ref<UnitManager>& UnitRenderer::unitManager() {
    if (!m_unitManager) BindUnitManager();
    return m_unitManager;
}

const Ref<Renderer>& UnitRenderer::renderer() const {
    return CachedComponent(*this, m_renderer);
}

const Ref<SkinnedMeshRenderer>& UnitRenderer::skinnedMeshRenderer() const {
    return CachedComponent(*this, m_skinnedMeshRenderer);
}

const Ref<MeshRenderer>& UnitRenderer::meshRenderer() const {
    return CachedComponent(*this, m_meshRenderer);
}

const Ref<Transform>& UnitRenderer::cacheTransform() {
    // Later moves to another unit do not refresh this; the first transform is kept as long as it
    // exists.
    if (!m_cacheTransform) m_cacheTransform = unitManager() ? m_unitManager->GetTransform() : GetTransform();
    return m_cacheTransform;
}

void UnitRenderer::BindUnitManager() {
    const Ref<UnitManager> nearest = GetComponentInParent<UnitManager>(Inactive::Include);
    // A part with no unit above it keeps the one it had.
    if (!nearest) return;
    // The former unit must drop the part before the field is overwritten, or the part would stay
    // in two lists. Moved from unit A to unit B, it leaves A's list and goes to the end of B's.
    // Binding again under the same unit changes nothing.
    if (m_unitManager && m_unitManager != nearest) m_unitManager->DiscardUnitRenderer(this);
    m_unitManager = nearest;
    nearest->CollectUnitRenderer(this);
}

bool UnitRenderer::IsInView(Vector3 pos, const Ref<Camera>& cam) const {
    const Ref<Camera> camera = cam ? cam : Camera::Main();
    return camera && camera->Sees(pos);
}

bool UnitRenderer::IsInView(const Bounds& bounds) const {
    // The main camera is passed explicitly because the overload for bounds has no fallback: a null
    // camera there means not in view, unlike in the overload for a point.
    return IsInView(bounds, Camera::Main());
}

bool UnitRenderer::IsInView(const Bounds& bounds, const Ref<Camera>& cam) const {
    return cam && cam->GetFrustum().Intersects(bounds);
}

}  // namespace vokri::DudoDod
