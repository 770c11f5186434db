#include "platform/content/PictureFile.h"

// libjpeg's header needs the standard types declared before it.
#include <stdio.h>

#include <fmt/core.h>
#include <jerror.h>
#include <jpeglib.h>
#include <spng.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <span>

#include "platform/base/Errors.h"

namespace vokri::engine {
namespace {

// The decoder keeps text and colour profiles, which nothing here reads: they get the room of a generous profile.
constexpr size_t kPngChunkCache = size_t{16} << 20;

/// Hands the decoder a file in memory. Its own reader of a buffer takes a file that ends inside the checksum of its
/// end chunk as whole; this one fails every read past the last byte.
struct PngSource {
    ByteView file;
    size_t at = 0;
    bool cut = false;

    static int Read(spng_ctx*, void* user, void* to, size_t length) {
        PngSource& source = *static_cast<PngSource*>(user);
        if (length > source.file.size() - source.at) {
            source.cut = true;
            return SPNG_IO_ERROR;
        }
        std::memcpy(to, source.file.data() + source.at, length);
        source.at += length;
        return 0;
    }
};

void RequirePng(int result, const PngSource& source) {
    if (result == 0) return;
    if (source.cut) throw FormatError(fmt::format("a damaged PNG: it is cut at byte {}", source.file.size()));
    throw FormatError(fmt::format("a damaged PNG: {}", spng_strerror(result)));
}

// Every scan of a progressive JPEG visits every block of the components that it covers, however few bytes it holds, so
// a small file of many scans could keep the decoder busy for many seconds. So a scan counts once for each component in
// it, and a file may have this many: twice what libjpeg's own progression writes for ink (6 for grey, 14 for colour and
// 24 for ink, counted so), which keeps the largest picture within about twice the cost of the largest PNG.
constexpr int kMaxJpegScans = 48;

void RequireSides(uint64_t width, uint64_t height, int maxSide) {
    if (width == 0 || height == 0 || std::max(width, height) > uint64_t(maxSide))
        throw FormatError(fmt::format("a picture of {} x {} pixels, not 1 to {} a side", width, height, maxSide));
}

/// libjpeg reports failure by calling a function that must not return, so every call into it sits in a function that
/// has nothing to destroy, to which the error handler jumps back. No C++ object lives between the jump and its target.
struct JpegReader {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX] = {};
    int lastScan = 0;
    int scans = 0;  ///< Counted once for each component in a scan.

    static JpegReader& Of(j_common_ptr info) { return *static_cast<JpegReader*>(info->client_data); }

    [[noreturn]] static void Fail(j_common_ptr info) {
        JpegReader& reader = Of(info);
        info->err->format_message(info, reader.message);
        std::longjmp(reader.failed, 1);
    }
    // Level -1 is damaged data, which libjpeg would otherwise patch over; the others are notes.
    static void Warn(j_common_ptr info, int level) {
        if (level < 0) Fail(info);
    }
    // libjpeg calls it between the parts of the data that it reads, and has read the head of each scan before its data.
    static void CountScans(j_common_ptr common) {
        const auto* info = reinterpret_cast<j_decompress_ptr>(common);
        JpegReader& reader = Of(common);
        if (info->input_scan_number == reader.lastScan) return;
        reader.lastScan = info->input_scan_number;
        reader.scans += info->comps_in_scan;
        if (reader.scans > kMaxJpegScans) std::longjmp(reader.failed, 1);
    }

    // The whole file is in the buffer from the start, so asking for more means that it has ended early. libjpeg's own
    // memory source would make up an end marker here and let a cut picture pass as whole.
    static boolean EndedEarly(j_decompress_ptr info) {
        ERREXIT(info, JERR_INPUT_EOF);
        return FALSE;
    }
    static void Skip(j_decompress_ptr info, long count) {
        if (count <= 0) return;
        jpeg_source_mgr& source = *info->src;
        if (size_t(count) > source.bytes_in_buffer) ERREXIT(info, JERR_INPUT_EOF);
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
    }
    static void Nothing(j_decompress_ptr) {}

    explicit JpegReader(ByteView file) {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = Fail;
        errors.emit_message = Warn;
        info.client_data = this;
        source.next_input_byte = file.data();
        source.bytes_in_buffer = file.size();
        source.init_source = Nothing;
        source.fill_input_buffer = EndedEarly;
        source.skip_input_data = Skip;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = Nothing;
        progress.progress_monitor = CountScans;
    }
    ~JpegReader() { jpeg_destroy_decompress(&info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // Each is false once libjpeg has given up; `message` then says why.
    bool ReadHeader() {
        if (setjmp(failed)) return false;
        // It too may fail. It keeps the error handler and the client data, and a half-made one is safe to destroy.
        jpeg_create_decompress(&info);
        info.src = &source;
        info.progress = &progress;
        jpeg_read_header(&info, TRUE);
        return true;
    }
    /// Whether the pixels come as ink, which libjpeg cannot turn into light itself.
    bool IsCmyk() const { return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK; }
    bool Start() {
        if (setjmp(failed)) return false;
        // Grey and colour pictures alike come out as RGBA, opaque; ink as four bytes a pixel too.
        info.out_color_space = IsCmyk() ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        return true;
    }
    bool ReadRows(Color32* pixels) {
        if (setjmp(failed)) return false;
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(info.output_scanline) * info.output_width);
            jpeg_read_scanlines(&info, &row, 1);
        }
        // Reads on to the end marker, so that a file cut after its last row still fails.
        jpeg_finish_decompress(&info);
        return true;
    }

    [[noreturn]] void Throw() const {
        if (scans > kMaxJpegScans)
            throw FormatError(fmt::format(
                "a JPEG of more than {} scans, counting a scan once for each of its components", kMaxJpegScans));
        throw FormatError(fmt::format("a damaged JPEG: {}", message));
    }
};

/// Turns the four inks of each pixel into opaque light, in place. The files that image tools write, which carry their
/// mark, store each ink inverted, as the light it leaves; others store the ink itself.
void CmykToRgba(std::span<Color32> pixels, bool inverted) {
    const auto light = [inverted](uint8_t ink, uint8_t black) {
        const unsigned left = inverted ? ink : 255 - ink, leftByBlack = inverted ? black : 255 - black;
        return uint8_t((left * leftByBlack + 127) / 255);
    };
    for (Color32& pixel : pixels) {
        const uint8_t black = pixel.a;
        pixel = {light(pixel.r, black), light(pixel.g, black), light(pixel.b, black), 255};
    }
}

}  // namespace

PictureFile DecodePng(ByteView file, int maxSide) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> png(spng_ctx_new(0), spng_ctx_free);
    if (!png) throw std::bad_alloc();
    PngSource source{file};
    const auto require = [&](int result) { RequirePng(result, source); };
    require(spng_set_png_stream(png.get(), PngSource::Read, &source));
    // The decoder takes no limit on a chunk above that on what it keeps, and the image data is under neither.
    require(spng_set_chunk_limits(png.get(), std::min(file.size(), kPngChunkCache), kPngChunkCache));
    // Left to itself, the decoder would skip a damaged text chunk without a word.
    require(spng_set_crc_action(png.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR));

    spng_ihdr header{};
    require(spng_get_ihdr(png.get(), &header));
    RequireSides(header.width, header.height, maxSide);
    size_t size = 0;
    require(spng_decoded_image_size(png.get(), SPNG_FMT_RGBA8, &size));

    PictureFile picture{int(header.width), int(header.height), {}};
    picture.pixels.resize(size / sizeof(Color32));
    require(spng_decode_image(png.get(), picture.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    // The decoder would stop after the last row, and not even check the checksum of the image data: the chunks after
    // it are read to the end chunk, so that a file cut or damaged there fails too.
    require(spng_decode_chunks(png.get()));
    return picture;
}

PictureFile DecodeJpeg(ByteView file, int maxSide) {
    JpegReader reader(file);
    if (!reader.ReadHeader()) reader.Throw();
    RequireSides(reader.info.image_width, reader.info.image_height, maxSide);
    if (!reader.Start()) reader.Throw();

    PictureFile picture{int(reader.info.output_width), int(reader.info.output_height), {}};
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    if (!reader.ReadRows(picture.pixels.data())) reader.Throw();
    if (reader.IsCmyk()) CmykToRgba(picture.pixels, reader.info.saw_Adobe_marker);
    return picture;
}

}  // namespace vokri::engine
