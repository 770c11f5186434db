/*
 * Draws each frame through the enabled cameras, then tells renderers whether their visibility
 * changed. `DrawRenderers` marks what a camera sees, and `SettleVisibility` compares and clears
 * the marks, so it has to run after the last camera.
 */
#include "platform/render/RenderLoop.h"

#include "platform/render/Camera.h"
#include "platform/render/Drawing.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::engine {

RenderLoop& RenderLoop::Get() {
    // Never deleted, since the callback added in the constructor keeps `this`.
    static auto& loop = *new RenderLoop();
    return loop;
}

RenderLoop::RenderLoop() {
    World::Get().At(Phase::Draw).Add([this] { DrawFrame(); });
}

void RenderLoop::DrawFrame() {
    for (const Ref<Camera>& camera : Camera::All())
        if (camera && camera->IsActiveAndEnabled()) Guarded([&] { camera->Render(); });
    SettleVisibility();
}

void RenderLoop::DrawRenderers(Camera& camera) {
    const Frustum frustum = camera.GetFrustum();
    for (Renderer* renderer : renderers) {
        if (!camera.cullingMask.Contains(renderer->Object()->Layer())) continue;
        if (!frustum.Intersects(renderer->WorldBounds())) continue;
        // One camera is enough to count as visible.
        renderer->m_drawn = true;
        Drawing::Draw(renderer, renderer->SharedMaterial(), &camera);
    }
}

void RenderLoop::SettleVisibility() {
    // Listeners may enable and disable renderers, so they are told after the walk.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    for (Renderer* renderer : renderers) {
        const bool drawn = std::exchange(renderer->m_drawn, false);
        if (drawn != renderer->m_visible) changes.emplace_back(renderer, drawn);
    }
    // An earlier listener may have destroyed or disabled this renderer. Disabling has already
    // reported it as hidden.
    for (const auto& [renderer, visible] : changes)
        if (renderer && renderer->IsActiveAndEnabled()) renderer->SetVisible(visible);
}

}  // namespace vokri::engine
