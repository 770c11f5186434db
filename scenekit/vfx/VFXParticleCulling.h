#pragma once

#include "platform/render/CullingGroup.h"
#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::engine {
class Renderer;
}  // namespace vokri::engine

namespace vokri::DudoDod::VFXKit {

/// Switches off the renderers of an effect while a sphere around it is outside the main camera's view. The particle
/// systems play on.
class VFXParticleCulling : public VKBehaviour {
public:
    static void Describe(engine::Type<VFXParticleCulling>& type);

    /// Made on first use, with the main camera and the radius of that moment.
    const std::shared_ptr<engine::CullingGroup>& cullingGroup();
    void setCullingGroup(std::shared_ptr<engine::CullingGroup> group) { m_cullingGroup = std::move(group); }
    /// The renderers that were active in the target's subtree on first use.
    const std::vector<Ref<engine::Renderer>>& particleRenderers();

    /// Required.
    Ref<engine::Transform> target;
    float cullingRadius = 10;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnStateChanged(bool visible) { Cull(visible); }
    void Cull(bool visible) { SetRenderers(visible); }
    void SetRenderers(bool enable);

private:
    std::shared_ptr<std::vector<engine::Sphere>> m_cullingBounds;
    std::shared_ptr<engine::CullingGroup> m_cullingGroup;
    ListenerToken m_stateListener = ListenerToken::None;
    std::optional<std::vector<Ref<engine::Renderer>>> m_particleRenderers;
};

}  // namespace vokri::DudoDod::VFXKit
