/*
 * Renders unit shadows through a camera and a projector, softens such a picture, and keeps a
 * shadow object beneath its unit. On enable, ProjectorShadow sets up material, layers, camera and
 * texture, and only then chooses how casters are drawn, because the command buffer mode must
 * override the culling mask just set. In that mode each frame refills the buffer; otherwise the
 * camera draws by layer. Disabling releases the texture, and the next enable makes another.
 * ProjectorBlur and ShadowFollower work separately, from their own fields and callbacks.
 */
#include "scenekit/vfx/ProjectorShadow.h"

#include "platform/device/Screen.h"
#include "platform/render/Collider.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"
#include "scenekit/vfx/QuarterBlur.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

namespace {

constexpr std::string_view kShadowTexture = "_ShadowTex";
constexpr std::string_view kAlpha = "_Alpha";

}  // namespace

void SetUpShadowCamera(Camera& camera, const Projector& projector) {
    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = kWhite.WithAlpha(0);
    // Sharing the projector's lens makes the camera's picture line up with the area onto which it
    // is thrown.
    camera.SetLens(projector);
    camera.depthTextureMode = DepthTextureMode::None;
    camera.renderPath = RenderPath::Forward;
}

void ProjectorShadow::Describe(Type<ProjectorShadow>& type) {
    type.Base<VKBehaviour>()
        .Field("m_fShadowSize", &ProjectorShadow::m_fShadowSize)
        .Field("m_fShadowAlpha", &ProjectorShadow::m_fShadowAlpha)
        .Field("m_casterShader", &ProjectorShadow::m_casterShader)
        .Field("m_projectorMaterial", &ProjectorShadow::m_projectorMaterial)
        .Field("m_cullingMask", &ProjectorShadow::m_cullingMask)
        .Field("m_ignoreLayers", &ProjectorShadow::m_ignoreLayers)
        .Field("m_bReplaceShader", &ProjectorShadow::m_bReplaceShader)
        .Field("m_bUseCommandBuffer", &ProjectorShadow::m_bUseCommandBuffer);
}

void ProjectorShadow::ApplyIfActive(void (ProjectorShadow::*apply)()) {
    if (Object()->IsActiveSelf()) (this->*apply)();
}

void ProjectorShadow::setShadowSize(float size) {
    m_fShadowSize = size;
    ApplyIfActive(&ProjectorShadow::SetRenderTexture);
}

void ProjectorShadow::setShadowAlpha(float alpha) {
    m_fShadowAlpha = alpha;
    ApplyIfActive(&ProjectorShadow::SetAlpha);
}

void ProjectorShadow::setCullingMask(LayerMask mask) {
    m_cullingMask = mask;
    ApplyIfActive(&ProjectorShadow::SetCullingMask);
}

void ProjectorShadow::setIgnoreLayers(LayerMask mask) {
    m_ignoreLayers = mask;
    ApplyIfActive(&ProjectorShadow::SetIgnoreLayers);
}

void ProjectorShadow::setUseCommandBuffer(bool use) {
    // Asking for the buffer again is skipped, as it would only replace the present one. Turning it
    // off is carried out even when it is already off.
    if (use && m_bUseCommandBuffer) return;
    m_bUseCommandBuffer = use;
    ApplyIfActive(&ProjectorShadow::SwitchCommandBuffer);
}

const Ref<Material>& ProjectorShadow::material() {
    if (m_material) return m_material;
    if (!m_projectorMaterial) throw NullReferenceError("Projector's material is null!");
    // The copy keeps changes of texture and alpha away from the source material. m_ownMaterial
    // records that this component has to destroy it.
    m_material = m_ownMaterial = m_projectorMaterial->Copy();
    return m_material;
}

void ProjectorShadow::setMaterial(const Ref<Material>& material) {
    m_material = material;
    // The component's own copy is destroyed once something else takes its place, but kept when
    // that same copy is handed back. After a null, the next material() copies the source afresh.
    if (m_ownMaterial != m_material) Destroy(std::exchange(m_ownMaterial, nullptr));
    ApplyIfActive(&ProjectorShadow::SetProjectorMaterial);
}

const Ref<Shader>& ProjectorShadow::shader() {
    if (!m_casterShader) m_casterShader = Shader::Find("Projector/ShadowCaster");
    return m_casterShader;
}

const Ref<Material>& ProjectorShadow::commandBufferMaterial() {
    if (m_commandBufferMaterial) return m_commandBufferMaterial;
    // shader() fills m_casterShader, so the member can be used directly. After a failure nothing
    // is stored, and the next call tries again.
    if (shader())
        m_commandBufferMaterial = CreateAsset<Material>(m_casterShader);
    else
        Log::Error("commandBufferMaterial => Caster shader is null!");
    return m_commandBufferMaterial;
}

// Fills the mutable member, which is why callers that have tested the result go on with
// m_projector itself.
const Ref<Projector>& ProjectorShadow::projector() const {
    return CachedComponent(*this, m_projector);
}

const Ref<Camera>& ProjectorShadow::projectorCamera() const {
    return CachedComponent(*this, m_projectorCamera);
}

void ProjectorShadow::OnEnable() {
    SetProjectorMaterial();
    SetIgnoreLayers();
    SetProjectorCamera();
    SwitchCommandBuffer();
}

void ProjectorShadow::OnFrame() {
    if (m_bUseCommandBuffer && m_commandBuffer && projectorCamera()) FillCommandBuffer();
}

void ProjectorShadow::OnDisable() {
    ClearRenderTexture();
}

void ProjectorShadow::OnDestroy() {
    // A material given through setMaterial is not destroyed, as it belongs to the caller.
    Destroy(m_ownMaterial);
    Destroy(m_commandBufferMaterial);
    DestroyImmediate(m_renderTexture);
    // Uses the member, not projectorCamera(), so that nothing is looked up during destruction.
    // Just this component's buffer is removed.
    if (m_projectorCamera) std::erase(m_projectorCamera->commandBuffers, m_commandBuffer);
}

void ProjectorShadow::SetProjectorMaterial() {
    if (projector()) m_projector->material = material();
}

void ProjectorShadow::SetIgnoreLayers() {
    if (projector()) m_projector->ignoredLayers = m_ignoreLayers;
}

void ProjectorShadow::SetProjectorCamera() {
    if (!projectorCamera() || !projector())
        return Log::Error("SetProjectorCamera => projectorCamera or projector null!");
    SetUpShadowCamera(*m_projectorCamera, *m_projector);
    m_projectorCamera->depth = 0;
    SetCullingMask();
    SetRenderTexture();
    SetReplacementShader();
}

void ProjectorShadow::SetCullingMask() {
    if (projectorCamera()) m_projectorCamera->cullingMask = m_cullingMask;
}

void ProjectorShadow::SetRenderTexture() {
    ClearRenderTexture();
    // The screen is measured here, so a later change of its size counts from the next call. 1920
    // by 1080 at 0.5 gives 960 by 540.
    const Vector2 size = Screen::Size() * m_fShadowSize;
    m_renderTexture = CreateAsset<RenderTexture>(RenderTextureDesc{ToInt(size.x), ToInt(size.y)});
    m_renderTexture->SetName("ProjectorShadowTexture");
    m_renderTexture->filterMode = FilterMode::Bilinear;
    m_renderTexture->wrapMode = WrapMode::Clamp;
    if (projectorCamera()) m_projectorCamera->targetTexture = m_renderTexture;
    if (material()->HasProperty(kShadowTexture)) m_material->SetTexture(kShadowTexture, m_renderTexture);
}

void ProjectorShadow::ClearRenderTexture() {
    // Material and camera let go of the texture before it is destroyed. The exchange leaves null
    // behind, so a repeated call does not destroy the same texture twice.
    if (material()->GetTexture(kShadowTexture)) m_material->SetTexture(kShadowTexture, nullptr);
    if (projectorCamera()) m_projectorCamera->targetTexture = nullptr;
    DestroyImmediate(std::exchange(m_renderTexture, nullptr));
}

void ProjectorShadow::SetAlpha() {
    if (material()->HasProperty(kAlpha)) m_material->SetFloat(kAlpha, m_fShadowAlpha);
}

void ProjectorShadow::SetReplacementShader() {
    if (!projectorCamera()) return;
    // With the flag off both values are reset, so that an earlier replacement does not linger.
    m_projectorCamera->replacementShader = m_bReplaceShader ? shader() : nullptr;
    m_projectorCamera->replacementTag = m_bReplaceShader ? "RenderType" : "";
}

void ProjectorShadow::SwitchCommandBuffer() {
    if (!projectorCamera()) return Log::Error("SwitchCommandBuffer => projectorCamera null!");
    Camera& camera = *m_projectorCamera;
    // Emptying the list first leaves at most one buffer, however often this runs.
    camera.commandBuffers.clear();
    if (m_bUseCommandBuffer) {
        // With an empty mask the camera draws no layers itself, and the casters come from the
        // buffer alone.
        camera.cullingMask = {};
        m_commandBuffer = camera.commandBuffers.emplace_back(std::make_shared<CommandBuffer>());
    } else {
        SetCullingMask();
        SetReplacementShader();
    }
}

void ProjectorShadow::FillCommandBuffer() {
    // Refilled from nothing each frame, as earlier draws would otherwise pile up.
    m_commandBuffer->Clear();
    const Frustum view = m_projectorCamera->GetFrustum();
    m_casters.clear();
    for (const Ref<UnitManager>& unit : UnitManager::listUnitManagers()) {
        // The collider's bounds decide whether a unit is in view, so one without a collider casts
        // nothing in this mode. Of a unit in view, three parts with one hidden give two draws.
        if (!unit || !unit->HasCollider() || !view.Intersects(unit->collider()->WorldBounds())) continue;
        for (const Ref<UnitRenderer>& part : unit->listUnitRenderers())
            if (part && part->renderer() && part->isVisible()) m_casters.push_back(part->renderer());
    }
    // Only now: reading the material may log, and a log subscriber may change the units and their lists.
    for (const Ref<Renderer>& caster : m_casters)
        if (commandBufferMaterial()) m_commandBuffer->Draw(caster, m_commandBufferMaterial);
}

void ProjectorBlur::Describe(Type<ProjectorBlur>& type) {
    type.Base<VKBehaviour>()
        .Field("m_blurMaterial", &ProjectorBlur::m_blurMaterial)
        .Field("m_bUseBlur", &ProjectorBlur::m_bUseBlur)
        .Field("m_fBlurOffset", &ProjectorBlur::m_fBlurOffset)
        .Field("m_iBlurCount", &ProjectorBlur::m_iBlurCount);
}

void ProjectorBlur::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera || !camera->targetTexture) return;
    // An offset or count of 0 or less means a plain copy. The default offset is passed on as 0.2 /
    // 128 = 0.0015625.
    if (m_blurMaterial && m_bUseBlur && m_fBlurOffset > 0 && m_iBlurCount > 0)
        BlurAtQuarterSize(source, destination, m_blurMaterial, m_fBlurOffset / 128, m_iBlurCount);
    else
        Drawing::Copy(source, destination);
}

void ShadowFollower::Describe(Type<ShadowFollower>& type) {
    type.Base<VKBehaviour>()
        .Field("m_unitManager", &ShadowFollower::m_unitManager)
        .Field("m_offset", &ShadowFollower::m_offset);
}

const Ref<UnitManager>& ShadowFollower::unitManager() {
    // While no unit is found, each call searches again, inactive objects included.
    if (!m_unitManager) setUnitManager(GetComponentInParent<UnitManager>(Inactive::Include));
    return m_unitManager;
}

void ShadowFollower::setUnitManager(const Ref<UnitManager>& manager) {
    m_unitManager = manager;
    RefreshCaches();
}

bool ShadowFollower::isRenderer() {
    return unitManager() && m_unitManager->mainUnitRenderer();
}

bool ShadowFollower::isVisible() {
    // isRenderer() has to come before the tests on the unit: it finds the unit and establishes
    // that it and its main renderer exist.
    return Object()->IsActiveInHierarchy() && isRenderer() && m_unitManager->IsEnabled() &&
           m_unitManager->mainUnitRenderer()->isVisible();
}

void ShadowFollower::RefreshCaches() {
    // Reads the member, not unitManager(): without a unit, that getter would call setUnitManager,
    // which leads back here without end.
    const Ref<UnitRenderer> main = m_unitManager ? m_unitManager->mainUnitRenderer() : nullptr;
    m_skinnedMeshRenderer = main ? main->skinnedMeshRenderer() : nullptr;
    m_transRootBone = m_skinnedMeshRenderer ? m_skinnedMeshRenderer->rootBone : nullptr;
    m_meshRenderer = main ? main->meshRenderer() : nullptr;
}

std::optional<Vector3> ShadowFollower::FollowedPoint() const {
    if (m_skinnedMeshRenderer && m_transRootBone) {
        // Added before the transform, the offset turns and scales with the bone's parent. Local
        // (0, 1, 0) plus (0.5, 0, 0), under an unturned, unscaled parent at (10, 0, 0), gives
        // (10.5, 1, 0).
        const Vector3 local = m_transRootBone->LocalPosition() + m_offset;
        const Ref<Transform> parent = m_transRootBone->Parent();
        return parent ? parent->TransformPoint(local) : local;
    }
    if (m_meshRenderer) return m_meshRenderer->WorldBounds().center + m_offset;
    return std::nullopt;
}

void ShadowFollower::OnLateFrame() {
    if (!isVisible()) return;
    // Looks again only when neither bone nor mesh can be followed, so a new main renderer goes
    // unnoticed while the old one still serves.
    if (!(m_skinnedMeshRenderer && m_transRootBone) && !m_meshRenderer) RefreshCaches();
    if (const std::optional<Vector3> point = FollowedPoint())
        GetTransform()->SetPosition({point->x, GetTransform()->Position().y, point->z});
}

}  // namespace vokri::DudoDod::VFXKit
