/*
 * Reports spheres that enter or leave a camera's view, by comparing each with its stored result in
 * the draw phase. The registered call holds the group weakly, so it does not keep the group alive.
 */
#include "platform/render/CullingGroup.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace vokri::engine {

std::shared_ptr<CullingGroup> CullingGroup::Create() {
    const std::shared_ptr<CullingGroup> group(new CullingGroup());
    // The call holds the group, so a listener may drop it.
    group->m_frameListener = World::Get().At(Phase::Draw).Add([weak = std::weak_ptr(group)] {
        if (const auto held = weak.lock()) Guarded([&] { held->Evaluate(); });
    });
    return group;
}

CullingGroup::~CullingGroup() {
    World::Get().At(Phase::Draw).Remove(m_frameListener);
}

void CullingGroup::Evaluate() {
    if (!enabled || !camera) return;
    const Frustum frustum = camera->GetFrustum();
    // The list is looked at again on every pass because a listener may replace or shrink it.
    for (size_t i = 0; spheres && i < spheres->size(); ++i) {
        const bool visible = frustum.Intersects((*spheres)[i]);
        if (visible == IsVisible(i)) continue;
        m_visible.resize(spheres->size());
        m_visible[i] = visible;
        visibilityChanged(i, visible);
    }
}

}  // namespace vokri::engine
