/*
 * Manages a renderer's materials, its place in the `RenderLoop` and its visibility. Enabling adds
 * it to the loop's list and disabling takes it out, which matters because the list holds plain
 * pointers. `OwnMaterials` and `OwnMaterial` swap shared materials for private copies on first
 * use.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderLoop.h"
#include "platform/render/Volumes.h"
#include "platform/scene/World.h"

namespace vokri::engine {

void Renderer::Describe(Type<Renderer>& type) {
    type.Base<Sortable>()
        .Field("materials", &Renderer::m_materials)
        .Field("lightmapIndex", &Renderer::lightmapIndex)
        .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
}

Ref<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (m_materials.empty())
        m_materials.push_back(material);
    else
        m_materials.front() = material;
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (size_t slot = 0; slot < m_materials.size(); ++slot) MakeOwn(slot);
    return m_materials;
}

Ref<Material> Renderer::OwnMaterial() {
    if (!m_materials.empty()) MakeOwn(0);
    return SharedMaterial();
}

void Renderer::MakeOwn(size_t slot) {
    m_copies.resize(m_materials.size());
    Ref<Material>& material = m_materials[slot];
    // The remembered id tells a copy from a shared material. A second call finds its own copy and
    // stops; after `SetSharedMaterial` puts in another material, the ids differ and that one is
    // copied.
    if (!material || material.Id() == m_copies[slot]) return;
    material = material->Copy();
    material->SetName(material->Name() + " (own)");
    m_copies[slot] = material.Id();
}

Bounds Renderer::WorldBounds() const {
    return {GetTransform()->Position(), {}};
}

void Renderer::OnEnable() {
    RenderLoop::Get().renderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(RenderLoop::Get().renderers, this);
    // Clears the mark of the current frame, so that enabling again before the loop settles does
    // not report it as drawn.
    m_drawn = false;
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    // Listeners hear of changes only, and the new state is already stored when they run.
    if (std::exchange(m_visible, visible) == visible) return;
    for (const Ref<VisibilityListener>& listener : GetComponents<VisibilityListener>())
        if (listener) Guarded([&] { listener->OnVisibilityChanged(visible); });
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<Renderer>().Field("startWidth", &TrailRenderer::startWidth).Field("endWidth", &TrailRenderer::endWidth);
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Renderer>().Field("points", &LineRenderer::points);
}

Bounds LineRenderer::WorldBounds() const {
    // No transform is applied, so the points count as world positions.
    return points.empty() ? Renderer::WorldBounds() : BoundsAround(points);
}

}  // namespace vokri::engine
