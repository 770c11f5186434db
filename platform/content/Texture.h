#pragma once

#include "platform/base/Bytes.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

/// What shows beyond the texture coordinates 0 and 1.
enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D;

/// Anything that can be sampled. Texture coordinates run from (0, 0) at the lower left to (1, 1).
class Texture : public Asset {
public:
    static void Describe(Type<Texture>& type);

    /// One white pixel, shared by all who have no picture to show.
    static Ref<Texture2D> White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vector2 Size() const { return {m_width, m_height}; }

    WrapMode wrapMode = WrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(int width, int height) { SetSize(width, height); }

    /// A negative side throws `std::invalid_argument`.
    void SetSize(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
};

/// A picture in memory.
class Texture2D final : public Texture {
public:
    /// The longest side that `Decode` accepts.
    static constexpr int kMaxSide = 8192;

    Texture2D(int width, int height, Color32 fill = {255, 255, 255, 255});

    /// Row by row, the top row first, as picture files and windows have them. Not premultiplied.
    std::span<const Color32> Pixels() const { return m_pixels; }
    /// Throws `std::invalid_argument` unless there are `width` x `height` pixels.
    void SetPixels(int width, int height, std::vector<Color32> pixels);

    // These count y from the bottom, like texture coordinates, and throw `std::out_of_range` outside the picture.
    Color32 Pixel(int x, int y) const { return m_pixels[IndexOf(x, y)]; }
    void SetPixel(int x, int y, Color32 color);

    /// Changes whenever the pixels do, so that whoever keeps a copy knows when it is stale.
    uint32_t Revision() const { return m_revision; }

    /// Why `Decode` refuses the file before decoding any of it: no PNG or JPEG, a side above `kMaxSide`, or a PNG
    /// whose chunks do not run whole from its header through image data to its end chunk. Nothing when it would try.
    static std::optional<std::string> Check(ByteView file);
    /// Takes size and pixels from a whole PNG or JPEG file. False, and no change, for anything else, a damaged or cut
    /// picture included; `problem`, when given, then says what is wrong with the file.
    bool Decode(ByteView file, std::string* problem = nullptr);
    // Both throw `std::runtime_error` for a picture without pixels. A JPEG has no alpha.
    Bytes EncodePng() const;
    Bytes EncodeJpeg() const;

private:
    size_t IndexOf(int x, int y) const;

    std::vector<Color32> m_pixels;
    uint32_t m_revision = 1;
};

}  // namespace vokri::engine
