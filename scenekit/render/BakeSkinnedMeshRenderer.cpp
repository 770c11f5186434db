/*
 * Shows a skinned mesh's current pose through a plain mesh renderer. The first frame builds the
 * separate object with its holder and renderer; each later step bakes into one reused mesh and
 * hands that to the holder.
 */
#include "scenekit/render/BakeSkinnedMeshRenderer.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

void BakeSkinnedMeshRenderer::Describe(Type<BakeSkinnedMeshRenderer>& type) {
    type.Base<Component>().Field("m_skillRenderer", &BakeSkinnedMeshRenderer::m_skillRenderer);
}

void BakeSkinnedMeshRenderer::OnFirstFrame() {
    m_goMeshTrailing = SceneObject::Create("BakeSkinnedMeshRenderer");
    m_meshFilter = m_goMeshTrailing->AddComponent<MeshHolder>();
    const Ref<MeshRenderer> renderer = m_goMeshTrailing->AddComponent<MeshRenderer>();
    // Taken once, so another material given to the original later does not reach the copy.
    if (m_skillRenderer) renderer->SetSharedMaterial(m_skillRenderer->SharedMaterial());
}

void BakeSkinnedMeshRenderer::OnFrame() {
    if (!m_skillRenderer || !m_meshFilter) return;
    m_goMeshTrailing->GetTransform()->SetRotation(m_skillRenderer->GetTransform()->Rotation());
    // Without a source mesh the copy still turns, but keeps its last baked pose.
    if (!m_skillRenderer->mesh) return;
    if (!m_baked) m_baked = CreateAsset<Mesh>();
    m_skillRenderer->Bake(*m_baked);
    m_meshFilter->mesh = m_baked;
}

void BakeSkinnedMeshRenderer::OnDestroy() {
    // While the copy shows it, the mesh is the copy's, and goes with the unused assets after that.
    if (!m_meshFilter) Destroy(m_baked);
}

}  // namespace vokri::DudoDod
