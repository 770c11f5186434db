/*
 * Keeps pixels in memory and converts them from and to PNG and JPEG files. A file first passes
 * `Inspect`, which reads headers and lengths but no pixels, and gives either a `Header` with the
 * matching decoder or the reason for a refusal. `Check` stops there, while `Decode` runs that
 * decoder and stores its result through `SetPixels`. For encoding, SDL_image writes into a stream
 * whose write function appends to a byte vector.
 */
#include "platform/content/Texture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <stdexcept>
#include <variant>

#include "platform/base/ByteOrder.h"
#include "platform/base/Errors.h"
#include "platform/content/PictureFile.h"

namespace vokri::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// What the header of a picture file promises.
struct Header {
    PictureFile (*decode)(ByteView file, int maxSide);
    uint64_t width, height;
};

/// Or why the file is no picture to decode.
using Inspection = std::variant<Header, std::string>;

// A whole PNG is a run of chunks that each fit the file, their CRC too: the header, image data, the end chunk. The
// decoder refuses a cut file as well, but this says where it went wrong before a pixel is decoded.
std::optional<std::string> PngDamage(ByteView file) {
    // A chunk is a length (4 bytes), a type (4), the data and a CRC (4), and the length counts the
    // data alone. The walk starts behind the 8-byte signature, so a first chunk with 13 bytes of
    // data leads to 8 + 8 + 13 + 4 = 33.
    constexpr size_t kHead = 8, kCrc = 4;
    bool hasImage = false;
    for (size_t at = 8; at < file.size();) {
        if (file.size() - at < kHead) return fmt::format("a damaged PNG: it is cut at byte {}", file.size());
        const uint64_t length = BigEndian(file.subspan(at, 4));
        // The length comes from four bytes and is held in 64 bits, so adding the CRC cannot wrap.
        if (const size_t following = file.size() - at - kHead; length + kCrc > following)
            return fmt::format("a damaged PNG: the chunk at byte {} claims {} bytes, but only {} follow its head", at,
                               length, following);
        const std::string_view type = AsText(file.subspan(at + 4, 4));
        if (type == "IEND") return hasImage ? std::nullopt : std::optional<std::string>("a damaged PNG: no image data");
        hasImage = hasImage || type == "IDAT";
        at += kHead + length + kCrc;
    }
    return fmt::format("a damaged PNG: it ends at byte {} without its end chunk", file.size());
}

Inspection ReadPngHeader(ByteView file) {
    constexpr uint64_t kHeaderLength = 13;
    // 33 bytes are the signature, the chunk head, the 13 bytes of data and the CRC, so the sides
    // at 16 and 20 lie within the file.
    if (file.size() < 33 || BigEndian(file.subspan(8, 4)) != kHeaderLength || AsText(file.subspan(12, 4)) != "IHDR")
        return "a PNG without its header";
    if (std::optional<std::string> damage = PngDamage(file)) return std::move(*damage);
    return Header{DecodePng, BigEndian(file.subspan(16, 4)), BigEndian(file.subspan(20, 4))};
}

Inspection ReadJpegHeader(ByteView file) {
    // Starts behind the two-byte start marker. Nine bytes must remain, because the width in a
    // frame header ends at `at + 8`.
    for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF;) {
        const uint8_t marker = file[at + 1];
        // The markers 0xC0 to 0xCF start a frame, except these three, which share the range but
        // carry no picture size.
        const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame)
            return Header{DecodeJpeg, BigEndian(file.subspan(at + 7, 2)), BigEndian(file.subspan(at + 5, 2))};
        // A repeated 0xFF is padding and is passed one byte at a time. Otherwise the length counts
        // its own two bytes but not the marker: a segment at 2 with length 16 is followed by one
        // at 20.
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

// SDL counts in elements: `size * count` bytes are appended, but `count` is returned to report a
// full write.
size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Bytes& bytes = *static_cast<Bytes*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
}

Bytes Encode(const Texture2D& texture, int (*save)(SDL_Surface*, SDL_RWops*, int closeStream)) {
    // The surface borrows the pixels without copying them, so the texture must stay unchanged
    // while the surface is in use.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(texture.Pixels().data()),
                                                             texture.Width(), texture.Height(), 32, texture.Width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    Bytes file;
    SDL_RWops stream{};
    stream.write = AppendToBytes;
    stream.hidden.unknown.data1 = &file;
    // The 0 leaves the stream open, which it must: it lies on the stack and has no close function.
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
    // Tested at every call and not just the first, so an empty handle is filled again.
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
    // The product is taken in 64 bits, as two large sides could overflow an `int`. Two negative
    // sides can still match, -2 by -3 with six pixels, but then `SetSize` throws before anything
    // has changed.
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
    // Rows are stored from the top while `y` counts from the bottom: in a texture of 4 x 3, (1, 0)
    // is at (3 - 1 - 0) * 4 + 1 = 9.
    return size_t(Height() - 1 - y) * Width() + x;
}

std::optional<std::string> Texture2D::Check(ByteView file) {
    Inspection inspection = Inspect(file);
    if (std::string* problem = std::get_if<std::string>(&inspection)) return std::move(*problem);
    return std::nullopt;
}

bool Texture2D::Decode(ByteView file, std::string* problem) {
    Inspection inspection = Inspect(file);
    // Callers that do not want the reason may pass null for `problem`.
    const auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (std::string* refused = std::get_if<std::string>(&inspection)) return fail(std::move(*refused));
    try {
        // The old pixels are replaced only after the decoder has returned a whole picture, so a
        // refused file leaves the texture as it was.
        PictureFile picture = std::get<Header>(inspection).decode(file, kMaxSide);
        SetPixels(picture.width, picture.height, std::move(picture.pixels));
        return true;
    } catch (const FormatError& error) {
        return fail(error.what());
    }
}

Bytes Texture2D::EncodePng() const {
    return Encode(*this, IMG_SavePNG_RW);
}

Bytes Texture2D::EncodeJpeg() const {
    constexpr int kQuality = 75;
    // Without captures the lambda converts to the plain function pointer that `Encode` takes; the
    // constant needs no capture.
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream, int closeStream) {
        return IMG_SaveJPG_RW(surface, stream, closeStream, kQuality);
    });
}

}  // namespace vokri::engine
