#include "platform/content/PictureFile.h"

// libjpeg's header needs the standard types declared before it.
#include <stdio.h>

#include <fmt/core.h>
#include <jerror.h>
#include <jpeglib.h>
#include <spng.h>

#include <csetjmp>
#include <memory>

#include "platform/base/Errors.h"

namespace vokri::engine {
namespace {

// The decoder keeps text and colour profiles, which nothing here reads: they get the room of a generous profile.
constexpr size_t kPngChunkCache = size_t{16} << 20;

void RequirePng(int result) {
    if (result != 0) throw FormatError(fmt::format("a damaged PNG: {}", spng_strerror(result)));
}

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
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX] = {};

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
        jpeg_read_header(&info, TRUE);
        return true;
    }
    bool Start() {
        if (setjmp(failed)) return false;
        // Grey and colour pictures alike come out as RGBA, opaque.
        info.out_color_space = JCS_EXT_RGBA;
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

    [[noreturn]] void Throw() const { throw FormatError(fmt::format("a damaged JPEG: {}", message)); }
};

}  // namespace

PictureFile DecodePng(ByteView file, int maxSide) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> png(spng_ctx_new(0), spng_ctx_free);
    if (!png) throw std::bad_alloc();
    RequirePng(spng_set_png_buffer(png.get(), file.data(), file.size()));
    RequirePng(spng_set_chunk_limits(png.get(), file.size(), kPngChunkCache));
    // Left to itself, the decoder would skip a damaged text chunk without a word.
    RequirePng(spng_set_crc_action(png.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR));

    spng_ihdr header{};
    RequirePng(spng_get_ihdr(png.get(), &header));
    RequireSides(header.width, header.height, maxSide);
    size_t size = 0;
    RequirePng(spng_decoded_image_size(png.get(), SPNG_FMT_RGBA8, &size));

    PictureFile picture{int(header.width), int(header.height), {}};
    picture.pixels.resize(size / sizeof(Color32));
    RequirePng(spng_decode_image(png.get(), picture.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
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
    return picture;
}

}  // namespace vokri::engine
