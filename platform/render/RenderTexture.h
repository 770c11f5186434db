#pragma once

#include "platform/content/Texture.h"

namespace vokri::engine {

/// The numbers are those that game logic passes in.
enum class PixelFormat { Rgba8 = 8 };

struct RenderTextureDesc {
    int width = 1;
    int height = 1;
    int depthBits = 0;
    PixelFormat format = PixelFormat::Rgba8;
    int samples = 1;

    bool operator==(const RenderTextureDesc&) const = default;
};

/// A picture that can be drawn into. As drawing is only recorded, all its pixels have the colour it was cleared to.
///
/// A ".rendertexture" file: {"width": 256, "height": 256, "depthBits": 16}
class RenderTexture final : public Texture {
public:
    static void Describe(Type<RenderTexture>& type);

    /// A side below 1 becomes 1.
    explicit RenderTexture(const RenderTextureDesc& desc = {});

    const RenderTextureDesc& Desc() const { return m_desc; }

    Color fill = kClear;

private:
    void SetDesc(const RenderTextureDesc& desc);

    RenderTextureDesc m_desc;
};

/// A new picture of a rectangle of the active target, in pixels from its lower left. What lies outside the target is
/// transparent. The caller owns it.
Ref<Texture2D> ReadPixels(int x, int y, int width, int height);

/// The pool of render textures that are needed for a while only. One that nobody asks for during a whole frame is
/// destroyed, and one whose last handle is dropped before its release is reported as a leak. Main thread only.
namespace TemporaryTextures {

Ref<RenderTexture> Take(const RenderTextureDesc& desc);
/// Ignores a handle that tests false; logs an error for a texture that is not on loan.
void Release(const Ref<RenderTexture>& texture);
/// How many are taken and not released.
size_t OnLoan();

}  // namespace TemporaryTextures

/// A temporary texture that goes back to the pool at the end of its scope, or when another is moved over it.
class ScopedTexture {
public:
    explicit ScopedTexture(const RenderTextureDesc& desc) : m_texture(TemporaryTextures::Take(desc)) {}
    ScopedTexture(ScopedTexture&& other) noexcept : m_texture(std::exchange(other.m_texture, nullptr)) {}
    ScopedTexture& operator=(ScopedTexture&& other) noexcept {
        TemporaryTextures::Release(std::exchange(m_texture, std::exchange(other.m_texture, nullptr)));
        return *this;
    }
    ~ScopedTexture() { TemporaryTextures::Release(m_texture); }

    const Ref<RenderTexture>& Get() const { return m_texture; }

private:
    Ref<RenderTexture> m_texture;
};

}  // namespace vokri::engine
