/*
 * Turns a frame's draw list into renderer calls. Paint collects the batches, clears the target and
 * passes each batch to Draw, which converts it from the list's upward y axis to the renderer's
 * downward one. Draw gets its texture from CopyOf, whose copies last across frames, keyed by
 * entity id. The vertex buffer is refilled for each batch, so its contents are valid only within
 * one Draw.
 */
#include "platform/desktop/Painter.h"

#include <cmath>

#include "platform/desktop/OverlayMesh.h"
#include "platform/desktop/SoftwareTriangles.h"
#include "platform/device/Screen.h"
#include "platform/render/RenderTexture.h"

namespace vokri::engine {
namespace {

bool IsSoftware(SDL_Renderer& renderer) {
    // Zeroed first, so a failed query counts as not software.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    return info.flags & SDL_RENDERER_SOFTWARE;
}

SDL_Rect ToWindowRect(const Rect& rect) {
    // The top edge comes from YMax because y is flipped: on a screen 600 high, a rect from y 100
    // to 150 gives top 450 and bottom 500. Rounding edges instead of sizes keeps rects that share
    // an edge touching.
    const int left = ToInt(std::round(rect.x)), top = Screen::Height() - ToInt(std::round(rect.YMax()));
    const int right = ToInt(std::round(rect.XMax())), bottom = Screen::Height() - ToInt(std::round(rect.y));
    return {left, top, right - left, bottom - top};
}

}  // namespace

Painter::Painter(SDL_Renderer& renderer) : m_renderer(&renderer), m_isSoftware(IsSoftware(renderer)) {}

void Painter::Paint() {
    std::erase_if(m_copies, [](const auto& entry) { return !Ref<Entity>::FromId(entry.first); });
    m_list.Collect();
    AppendOverlay(m_list);

    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawBatch& batch : m_list.batches) Draw(batch);

    // A handle kept here would make its texture count as used.
    m_list.batches.clear();
}

void Painter::Draw(const DrawBatch& batch) {
    const SDL_Rect clip = ToWindowRect(batch.clip);
    if (SDL_RectEmpty(&clip)) return;

    const Ref<Texture2D> picture = batch.texture.As<Texture2D>();
    // A picture without pixels drops its batch, while a batch without a texture goes on and is
    // drawn in its vertex colours.
    if (picture && picture->Pixels().empty()) return;
    const Ref<RenderTexture> target = batch.texture.As<RenderTexture>();

    m_vertices.clear();
    // The indices are expanded into a flat list in their given order, since the software path
    // recognises a rectangle by six successive vertices.
    for (const int index : std::span(m_list.indices).subspan(batch.firstIndex, batch.indexCount)) {
        const DrawVertex& from = m_list.vertices[index];
        const Color32 color = target ? ToColor32(ToColor(from.color) * target->fill) : from.color;
        m_vertices.push_back({{from.position.x, Screen::Height() - from.position.y},
                              {color.r, color.g, color.b, color.a},
                              {from.uv.x, 1 - from.uv.y}});
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
    SDL_Texture* texture = picture ? CopyOf(*picture) : nullptr;
    if (m_isSoftware)
        DrawSoftwareTriangles(*m_renderer, texture, m_vertices);
    else
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), m_vertices.size(), nullptr, 0);
}

SDL_Texture* Painter::CopyOf(const Texture2D& texture) {
    Copy& copy = m_copies[texture.Id()];
    // The texture is created anew rather than updated in place, as its size may have changed too.
    if (copy.revision != texture.Revision()) {
        copy.texture.reset(sdl::Check(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                        texture.Width(), texture.Height()),
                                      "create a texture"));
        SDL_UpdateTexture(copy.texture.get(), nullptr, texture.Pixels().data(), texture.Width() * sizeof(Color32));
        SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
        // Stored last: if creation throws, the old revision stays and the next call tries again.
        copy.revision = texture.Revision();
    }
    // Outside the revision test, so a new filter mode takes effect without another upload.
    SDL_SetTextureScaleMode(copy.texture.get(),
                            texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return copy.texture.get();
}

}  // namespace vokri::engine
