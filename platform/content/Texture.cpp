#include "platform/content/Texture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <stdexcept>
#include <variant>

#include "platform/base/ByteOrder.h"

namespace vokri::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

/// What the header of a picture file promises.
struct Header {
    SDL_Surface* (*decode)(SDL_RWops*);
    uint64_t width, height;
};

/// Or why the file is no picture to decode.
using Inspection = std::variant<Header, std::string>;

// The decoder would wait long for bytes that a chunk claims and the file lacks, so each chunk must fit, its CRC too.
std::optional<std::string> PngDamage(ByteView file) {
    constexpr size_t kHead = 8, kCrc = 4;
    for (size_t at = 8; at < file.size();) {
        if (file.size() - at < kHead) return fmt::format("a damaged PNG: it is cut at byte {}", file.size());
        const uint64_t length = BigEndian(file.subspan(at, 4));
        if (const size_t following = file.size() - at - kHead; length + kCrc > following)
            return fmt::format("a damaged PNG: the chunk at byte {} claims {} bytes, but only {} follow its head", at,
                               length, following);
        if (AsText(file.subspan(at + 4, 4)) == "IEND") break;
        at += kHead + length + kCrc;
    }
    return std::nullopt;
}

Inspection ReadPngHeader(ByteView file) {
    if (file.size() < 24 || AsText(file.subspan(12, 4)) != "IHDR") return "a PNG without its header";
    if (std::optional<std::string> damage = PngDamage(file)) return std::move(*damage);
    return Header{IMG_LoadPNG_RW, BigEndian(file.subspan(16, 4)), BigEndian(file.subspan(20, 4))};
}

Inspection ReadJpegHeader(ByteView file) {
    for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF;) {
        const uint8_t marker = file[at + 1];
        const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame)
            return Header{IMG_LoadJPG_RW, BigEndian(file.subspan(at + 7, 2)), BigEndian(file.subspan(at + 5, 2))};
        at += marker == 0xFF ? 1 : 2 + BigEndian(file.subspan(at + 2, 2));
    }
    return "a JPEG without a frame header";
}

/// Read before decoding, so that a few hostile bytes cannot ask for gigabytes or keep the decoder waiting.
Inspection Inspect(ByteView file) {
    if (!std::in_range<int>(file.size())) return "a picture file of 2 GB or more";
    Inspection inspection = AsText(file).starts_with("\x89PNG")    ? ReadPngHeader(file)
                            : AsText(file).starts_with("\xFF\xD8") ? ReadJpegHeader(file)
                                                                   : "not a PNG or JPEG picture";
    if (const Header* header = std::get_if<Header>(&inspection);
        header && std::max(header->width, header->height) > Texture2D::kMaxSide)
        return fmt::format("a picture of {} x {} pixels, more than {} a side", header->width, header->height,
                           Texture2D::kMaxSide);
    return inspection;
}

size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Bytes& bytes = *static_cast<Bytes*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
}

Bytes Encode(const Texture2D& texture, int (*save)(SDL_Surface*, SDL_RWops*, int closeStream)) {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(texture.Pixels().data()),
                                                             texture.Width(), texture.Height(), 32, texture.Width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    Bytes file;
    SDL_RWops stream{};
    stream.write = AppendToBytes;
    stream.hidden.unknown.data1 = &file;
    if (texture.Pixels().empty() || !surface || save(surface.get(), &stream, 0) != 0)
        throw std::runtime_error("The texture cannot be encoded");
    return file;
}

}  // namespace

void Texture::Describe(Type<Texture>& type) {
    type.Field("wrapMode", &Texture::wrapMode).Field("filterMode", &Texture::filterMode);
}

Ref<Texture2D> Texture::White() {
    static Ref<Texture2D> white;
    if (!white) white = CreateAsset<Texture2D>(1, 1);
    return white;
}

void Texture::SetSize(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A texture cannot have a negative size");
    m_width = width;
    m_height = height;
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : Texture(width, height), m_pixels(size_t(width) * size_t(height), fill) {}

void Texture2D::SetPixels(int width, int height, std::vector<Color32> pixels) {
    if (std::cmp_not_equal(int64_t(width) * height, pixels.size()))
        throw std::invalid_argument("The pixels do not fill the texture");
    SetSize(width, height);
    m_pixels = std::move(pixels);
    ++m_revision;
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    m_pixels[IndexOf(x, y)] = color;
    ++m_revision;
}

size_t Texture2D::IndexOf(int x, int y) const {
    if (x < 0 || x >= Width() || y < 0 || y >= Height()) throw std::out_of_range("The pixel is outside the texture");
    return size_t(Height() - 1 - y) * Width() + x;
}

std::optional<std::string> Texture2D::Check(ByteView file) {
    Inspection inspection = Inspect(file);
    if (std::string* problem = std::get_if<std::string>(&inspection)) return std::move(*problem);
    return std::nullopt;
}

bool Texture2D::Decode(ByteView file) {
    const Inspection inspection = Inspect(file);
    const Header* header = std::get_if<Header>(&inspection);
    if (!header) return false;

    const Stream stream(SDL_RWFromConstMem(file.data(), int(file.size())));
    const Surface decoded(header->decode(stream.get()));
    const Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) return false;

    // Rows of four-byte pixels have no padding.
    const auto* first = static_cast<const Color32*>(rgba->pixels);
    SetPixels(rgba->w, rgba->h, std::vector<Color32>(first, first + size_t(rgba->w) * rgba->h));
    return true;
}

Bytes Texture2D::EncodePng() const {
    return Encode(*this, IMG_SavePNG_RW);
}

Bytes Texture2D::EncodeJpeg() const {
    constexpr int kQuality = 75;
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream, int closeStream) {
        return IMG_SaveJPG_RW(surface, stream, closeStream, kQuality);
    });
}

}  // namespace vokri::engine
