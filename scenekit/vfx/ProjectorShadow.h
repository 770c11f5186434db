#pragma once

#include "platform/render/Camera.h"
#include "scenekit/vfx/Units.h"
#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::engine {
class Material;
class MeshRenderer;
class Projector;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::DudoDod::VFXKit {

/// Gives a camera the projector's lens, and a white, transparent background for silhouettes to be drawn on.
void SetUpShadowCamera(engine::Camera& camera, const engine::Projector& projector);

/// Casts the shadows of units with the camera and the projector on its object: the camera draws the casters into a
/// texture, which the projector throws onto the ground. The casters are either the layers of `cullingMask`, or with
/// `useCommandBuffer` the visible renderers of the units inside the camera's view.
///
/// A setter applies its value at once while the object itself is active, and otherwise leaves it to the next enable.
class ProjectorShadow : public VKBehaviour {
public:
    static void Describe(engine::Type<ProjectorShadow>& type);

    /// The texture's size as a fraction of the screen's.
    float shadowSize() const { return m_fShadowSize; }
    void setShadowSize(float size);
    float shadowAlpha() const { return m_fShadowAlpha; }
    /// The only way by which the alpha reaches the material; enabling does not apply it.
    void setShadowAlpha(float alpha);
    engine::LayerMask cullingMask() const { return m_cullingMask; }
    void setCullingMask(engine::LayerMask mask);
    engine::LayerMask ignoreLayers() const { return m_ignoreLayers; }
    void setIgnoreLayers(engine::LayerMask mask);
    bool useCommandBuffer() const { return m_bUseCommandBuffer; }
    void setUseCommandBuffer(bool use);

    /// What `material` is copied from.
    const Ref<engine::Material>& projectorMaterial() const { return m_projectorMaterial; }
    void setProjectorMaterial(const Ref<engine::Material>& source) { m_projectorMaterial = source; }
    /// What the projector uses. Throws `NullReferenceError` when there is none and no source to copy.
    const Ref<engine::Material>& material();
    /// The caller remains its owner.
    void setMaterial(const Ref<engine::Material>& material);

    /// The casters' shader.
    const Ref<engine::Shader>& shader();
    /// Logs an error and gives nothing without a shader.
    const Ref<engine::Material>& commandBufferMaterial();
    const Ref<engine::Projector>& projector() const;
    const Ref<engine::Camera>& projectorCamera() const;
    const Ref<engine::RenderTexture>& renderTexture() const { return m_renderTexture; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyIfActive(void (ProjectorShadow::*apply)());

    void SetProjectorMaterial();
    void SetIgnoreLayers();
    void SetProjectorCamera();
    void SetCullingMask();
    void SetRenderTexture();
    void ClearRenderTexture();
    void SetAlpha();
    void SetReplacementShader();
    void SwitchCommandBuffer();
    void FillCommandBuffer();

    float m_fShadowSize = 1;
    float m_fShadowAlpha = 0.5f;
    Ref<engine::Shader> m_casterShader;
    Ref<engine::Material> m_projectorMaterial;
    engine::LayerMask m_cullingMask;
    engine::LayerMask m_ignoreLayers;
    bool m_bReplaceShader = false;
    bool m_bUseCommandBuffer = false;

    Ref<engine::Material> m_material;
    Ref<engine::Material> m_ownMaterial;  ///< `m_material` too, while that is this component's copy.
    mutable Ref<engine::Projector> m_projector;
    mutable Ref<engine::Camera> m_projectorCamera;
    Ref<engine::RenderTexture> m_renderTexture;
    std::shared_ptr<engine::CommandBuffer> m_commandBuffer;
    Ref<engine::Material> m_commandBufferMaterial;
    std::vector<Ref<engine::Renderer>> m_casters;  ///< This frame's; a member so that its memory is reused.
};

/// Softens the picture of a shadow camera. It draws nothing for a camera without a target texture.
class ProjectorBlur : public VKBehaviour, public engine::ImageEffect {
public:
    static void Describe(engine::Type<ProjectorBlur>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> m_blurMaterial;
    bool m_bUseBlur = false;
    float m_fBlurOffset = 0.2f;  ///< In 128ths of the picture.
    int m_iBlurCount = 5;
};

/// Keeps a flat shadow under a visible unit's root bone, or else under the centre of its mesh, at its own height.
class ShadowFollower : public VKBehaviour {
public:
    static void Describe(engine::Type<ShadowFollower>& type);

    /// The nearest unit at or above the object, unless one was assigned.
    const Ref<UnitManager>& unitManager();
    void setUnitManager(const Ref<UnitManager>& manager);
    /// In the space of the root bone's parent, or in the world's for a rigid mesh.
    Vector3 offset() const { return m_offset; }
    void setOffset(Vector3 offset) { m_offset = offset; }

    /// Whether the unit has a main renderer.
    bool isRenderer();
    bool isVisible();

protected:
    void OnLateFrame() override;

private:
    void RefreshCaches();
    std::optional<Vector3> FollowedPoint() const;

    Ref<UnitManager> m_unitManager;
    Vector3 m_offset;
    Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    Ref<engine::Transform> m_transRootBone;
    Ref<engine::MeshRenderer> m_meshRenderer;
};

}  // namespace vokri::DudoDod::VFXKit
