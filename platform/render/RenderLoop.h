#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace vokri::engine {

class Camera;
class Renderer;

/// This folder's own record of the enabled cameras and renderers, and the drawing of a frame from it.
class RenderLoop {
public:
    static RenderLoop& Get();

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;

    /// Draws what the camera sees into the active target.
    void DrawRenderers(Camera& camera);

private:
    RenderLoop();

    void DrawFrame();
    void SettleVisibility();
};

}  // namespace vokri::engine
