#pragma once

#include "core/behaviour/GKBehaviour.h"
#include "platform/render/Renderer.h"

namespace vokri::engine {
class Camera;
class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::DudoDod {

class UnitRenderer;

/// The root of a character, creature or prop. It knows the renderers that draw the unit, and every enabled one is in
/// a process-wide registry. Queries pass over renderers that no longer exist.
class UnitManager : public GKBehaviour {
public:
    static void Describe(engine::Type<UnitManager>& type);

    /// The registry itself, in the order of enabling.
    static const std::vector<Ref<UnitManager>>& listUnitManagers() { return Registry(); }

    /// The unit's own, else the first below it, active or not.
    const Ref<engine::Collider>& collider() const;
    const std::vector<Ref<UnitRenderer>>& listUnitRenderers() const { return m_listUnitRenderers; }
    /// The first of the list.
    Ref<UnitRenderer> mainUnitRenderer() const;

    /// Rebuilds the list from the subtree, leaving the renderers of nested units to those.
    void CollectUnitRenderers();
    void CollectUnitRenderer(const Ref<UnitRenderer>& unitRenderer);
    void DiscardUnitRenderer(const Ref<UnitRenderer>& unitRenderer);

    bool HasCollider() const { return static_cast<bool>(collider()); }
    bool HasRenderer() const;
    bool HasVisibleRenderer() const;
    void SetRendererState(bool bShow);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    static std::vector<Ref<UnitManager>>& Registry();

    mutable Ref<engine::Collider> m_collider;
    std::vector<Ref<UnitRenderer>> m_listUnitRenderers;
};

/// One drawing object of a unit. Its visibility flag holds whichever came last: the renderer's notice or `SetVisible`.
class UnitRenderer : public GKBehaviour, public engine::VisibilityListener {
public:
    static void Describe(engine::Type<UnitRenderer>& type);

    /// Binds first while there is none.
    const Ref<UnitManager>& unitManager();
    /// Changes no unit's list.
    void setUnitManager(const Ref<UnitManager>& manager) { m_unitManager = manager; }
    bool isVisible() const { return m_bVisible && Object()->IsActiveInHierarchy(); }

    const Ref<engine::Renderer>& renderer() const;
    const Ref<engine::SkinnedMeshRenderer>& skinnedMeshRenderer() const;
    const Ref<engine::MeshRenderer>& meshRenderer() const;
    /// The unit's transform, or its own when it has no unit at the first call.
    const Ref<engine::Transform>& cacheTransform();

    /// Joins the nearest unit at or above its object, if there is one, and leaves its former unit.
    void BindUnitManager();

    // Without a camera to test against, nothing is in view.

    /// Falls back on the main camera.
    bool IsInView(Vector3 pos, const Ref<engine::Camera>& cam = nullptr) const;
    bool IsInView(const Bounds& bounds) const;
    bool IsInView(const Bounds& bounds, const Ref<engine::Camera>& cam) const;

    void SetVisible(Vector3 pos, const Ref<engine::Camera>& cam = nullptr) { m_bVisible = IsInView(pos, cam); }
    void SetVisible(const Bounds& bounds) { m_bVisible = IsInView(bounds); }
    void SetVisible(const Bounds& bounds, const Ref<engine::Camera>& cam) { m_bVisible = IsInView(bounds, cam); }
    void SetVisible(Vector3 center, Vector3 size) { SetVisible(Bounds::FromCenterSize(center, size)); }
    void SetVisible(Vector3 center, Vector3 size, const Ref<engine::Camera>& cam) {
        SetVisible(Bounds::FromCenterSize(center, size), cam);
    }

    void OnVisibilityChanged(bool visible) override { m_bVisible = visible; }

protected:
    void OnFirstFrame() override { BindUnitManager(); }

private:
    Ref<UnitManager> m_unitManager;
    bool m_bVisible = false;
    mutable Ref<engine::Renderer> m_renderer;
    mutable Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    mutable Ref<engine::MeshRenderer> m_meshRenderer;
    Ref<engine::Transform> m_cacheTransform;
};

}  // namespace vokri::DudoDod
