#pragma once

#include <unordered_map>

#include "platform/desktop/Sdl.h"
#include "platform/ui/graphics/DrawList.h"

namespace vokri::engine {

class Texture2D;

/// Draws the canvases and the overlay with a renderer, which must outlive it. It keeps a copy of each texture it has
/// drawn, for as long as that texture lives.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer);

    /// Draws the last frame over black, at the size of the screen.
    void Paint();

private:
    struct Copy {
        sdl::TexturePtr texture;
        uint32_t revision = 0;
    };

    void Draw(const DrawBatch& batch);
    SDL_Texture* CopyOf(const Texture2D& texture);

    SDL_Renderer* m_renderer;
    bool m_isSoftware;
    DrawList m_list;
    std::vector<SDL_Vertex> m_vertices;
    std::unordered_map<EntityId, Copy> m_copies;
};

}  // namespace vokri::engine
