/*
 * Implements render textures, reading back their pixels and a pool that lends them out.
 * `TemporaryTextures` forwards to the pool, which reuses an idle texture of equal description or
 * creates one. A sweep in the input phase of the frame destroys textures that leaked or lay idle
 * too long. Pixels are not really rendered, so `ReadPixels` works from the fill colour alone.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/device/Screen.h"
#include "platform/render/Drawing.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

RenderTextureDesc AtLeastOnePixel(RenderTextureDesc desc) {
    desc.width = std::max(desc.width, 1);
    desc.height = std::max(desc.height, 1);
    return desc;
}

// Entries stay in the list while their texture is on loan, so the pool holds a handle of its own
// to each. An entry whose texture was destroyed elsewhere tests false and is passed over until the
// sweep removes it.
class Pool {
public:
    static Pool& Get() {
        static auto& pool = *new Pool();
        return pool;
    }

    Ref<RenderTexture> Take(const RenderTextureDesc& desc) {
        const auto idle = std::ranges::find_if(m_entries, [&](const Entry& entry) {
            return !entry.onLoan && entry.texture && entry.texture->Desc() == desc;
        });
        // The reference is good only until the list grows again, so the handle is returned by
        // value.
        Entry& entry =
            idle != m_entries.end() ? *idle : m_entries.emplace_back(Entry{CreateAsset<RenderTexture>(desc)});
        entry.onLoan = true;
        entry.texture->SetName("Temporary");
        return entry.texture;
    }

    // False for a texture that the pool does not know, and for a second release of the same loan.
    bool Release(const Ref<RenderTexture>& texture) {
        const auto entry = std::ranges::find(m_entries, texture, &Entry::texture);
        if (entry == m_entries.end() || !entry->onLoan) return false;
        entry->onLoan = false;
        entry->releaseFrame = Time::FrameCount();
        return true;
    }

    size_t OnLoan() const {
        return std::ranges::count_if(m_entries, [](const Entry& entry) { return entry.onLoan && entry.texture; });
    }

private:
    struct Entry {
        Ref<RenderTexture> texture;
        bool onLoan = false;
        int64_t releaseFrame = 0;
    };

    Pool() {
        World::Get().At(Phase::Input).Add([this] { Sweep(); });
    }

    void Sweep() {
        for (const Entry& entry : m_entries) {
            if (!entry.texture) continue;
            // A count of 1 means that only the pool's own handle is left, so nobody can release
            // the texture any more.
            const bool leaked = entry.onLoan && entry.texture->HandleCount() == 1;
            // A texture released in frame 10 survives the sweep of frame 11 and goes in that of
            // frame 12, which leaves the whole of frame 11 to ask for it again.
            const bool unwanted = !entry.onLoan && entry.releaseFrame < Time::FrameCount() - 1;
            if (leaked)
                Log::Warning(fmt::format("A temporary texture of {} x {} was never released", entry.texture->Width(),
                                         entry.texture->Height()));
            if (leaked || unwanted) DestroyImmediate(entry.texture);
        }
        // Done after the loop, as erasing inside it would upset the iteration.
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.texture; });
    }

    std::vector<Entry> m_entries;
};

}  // namespace

void RenderTexture::Describe(Type<RenderTexture>& type) {
    // Registers a side or the depth as a property instead of a plain field, so that a write passes
    // through `SetDesc`, which clamps it and resizes the texture.
    const auto add = [&](std::string_view name, int RenderTextureDesc::*member) {
        type.Property(
            name, [member](const RenderTexture& texture) { return texture.m_desc.*member; },
            [member](RenderTexture& texture, int value) {
                RenderTextureDesc desc = texture.m_desc;
                desc.*member = value;
                texture.SetDesc(desc);
            });
    };
    type.Base<Texture>();
    add("width", &RenderTextureDesc::width);
    add("height", &RenderTextureDesc::height);
    add("depthBits", &RenderTextureDesc::depthBits);
}

RenderTexture::RenderTexture(const RenderTextureDesc& desc) : Texture(1, 1) {
    SetDesc(desc);
}

void RenderTexture::SetDesc(const RenderTextureDesc& desc) {
    m_desc = AtLeastOnePixel(desc);
    SetSize(m_desc.width, m_desc.height);
}

Ref<Texture2D> ReadPixels(int x, int y, int width, int height) {
    const Ref<RenderTexture> target = Drawing::ActiveTarget();
    const Vector2 size = target ? target->Size() : Screen::Size();
    const Rect source{0, 0, size.x, size.y};
    // Without a target the screen is read, and it counts as black.
    const Color32 fill = ToColor32(target ? target->fill : kBlack);

    const Ref<Texture2D> result = CreateAsset<Texture2D>(width, height, Color32());
    Texture2D& picture = *result;
    // With x = -2, column 0 falls on pixel -2 and stays transparent, while column 3 falls on pixel
    // 1 and is filled if the target reaches that far.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (source.Contains(Vector2(x, y) + Vector2(column, row))) picture.SetPixel(column, row, fill);
    return result;
}

Ref<RenderTexture> TemporaryTextures::Take(const RenderTextureDesc& desc) {
    // Textures hold clamped descriptions, so the request is clamped before the comparison.
    // Otherwise a request for 0 x 64 would never match the idle 1 x 64 texture made for it.
    return Pool::Get().Take(AtLeastOnePixel(desc));
}

void TemporaryTextures::Release(const Ref<RenderTexture>& texture) {
    if (texture && !Pool::Get().Release(texture))
        Log::Error(fmt::format("The texture \"{}\" was released, but is not on loan", texture->Name()));
}

size_t TemporaryTextures::OnLoan() {
    return Pool::Get().OnLoan();
}

}  // namespace vokri::engine
