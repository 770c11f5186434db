#include "platform/content/PictureFile.h"

// libjpeg's header needs the standard types declared before it.
#include <stdio.h>

#include <gmock/gmock.h>
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/content/Texture.h"
#include "platform/io/Digest.h"
#include "tests/support/DamagedPictures.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string FourBytes(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Hex(std::string_view digits) {
    const Bytes bytes = FromHex(digits).value();
    return {bytes.begin(), bytes.end()};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return FourBytes(uint32_t(data.size())) + type + data + FourBytes(Crc32(AsBytes(type + data)));
}

/// Two RGB pixels, blue and orange, and a transparency chunk that names the blue one; text before and after it, and
/// text and a time after the image data.
const std::pair<std::string, std::string> kChunks[] = {
    {"IHDR", FourBytes(2) + FourBytes(1) + std::string("\x08\x02\0\0\0", 5)},
    {"tEXt", std::string("k\0v", 3)},
    {"zTXt", std::string("k\0\0", 3) + Hex("789c2b030000770077")},
    {"tRNS", std::string("\0\0\0\0\0\xff", 6)},
    {"IDAT", Hex("789c636060f8ffbf8101000800027f")},
    {"tEXt", std::string("after\0image", 11)},
    {"tIME", Hex("07ea0c1d120000")},
    {"IEND", ""},
};
const std::string kSignature = "\x89PNG\r\n\x1a\n";

std::string WholePng() {
    std::string file = kSignature;
    for (const auto& [type, data] : kChunks) file += Chunk(type, data);
    return file;
}

/// Mid grey, 8 x 4: one block whose coefficients are all zero.
std::string GreyJpeg() {
    const std::string ones(128, '1'), oneCode = "01" + std::string(32, '0');
    return Hex("ffd8ffdb004300" + ones + "ffc0000b080004000801011100" + "ffc4001400" + oneCode + "ffc4001410" +
               oneCode + "ffda0008010100003f003fffd9");
}

/// Encodes samples of the given kind with libjpeg's own encoder, stored as `stored`, at the best quality, through the
/// scan script when there is one.
std::string EncodeJpeg(int width, int height, J_COLOR_SPACE kind, const std::vector<uint8_t>& samples,
                       J_COLOR_SPACE stored, const std::vector<jpeg_scan_info>& scans = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = kind == JCS_GRAYSCALE ? 1 : kind == JCS_CMYK ? 4 : 3;
    info.in_color_space = kind;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 100, TRUE);
    if (!scans.empty()) {
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * width * info.input_components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

/// A grey gradient of 16 x 16, so that the scans have coefficients to carry.
std::string GreyJpeg(const std::vector<jpeg_scan_info>& scans) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) samples.push_back(uint8_t(x * 12 + y * 3));
    return EncodeJpeg(16, 16, JCS_GRAYSCALE, samples, JCS_GRAYSCALE, scans);
}

/// A colour gradient of 16 x 16 whose first scan holds the DC band of all three components.
std::string ColourJpeg() {
    std::vector<uint8_t> samples;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) samples.insert(samples.end(), {uint8_t(x * 16), uint8_t(y * 16), 128});
    return EncodeJpeg(
        16, 16, JCS_RGB, samples, JCS_YCbCr,
        {{3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}});
}

/// A legal script of `count` scans, 2 to 127: the whole DC band, then the AC bands one coefficient a scan, the last
/// scan taking the rest; past 64 scans each coefficient comes in its upper bits first and the first ones have their
/// lowest bit refined after.
std::vector<jpeg_scan_info> LegalScans(int count) {
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    if (count <= 64) {
        for (int k = 1; k < count - 1; ++k) scans.push_back({1, {0}, k, k, 0, 0});
        scans.push_back({1, {0}, count - 1, 63, 0, 0});
        return scans;
    }
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; k <= count - 64; ++k) scans.push_back({1, {0}, k, k, 1, 0});
    return scans;
}

/// The file with its first scan, the whole DC band at full precision, there `times` times: legal, and libjpeg warns
/// of nothing, as each repeat only writes the same values again.
std::string WithFirstScanRepeated(const std::string& file, int times) {
    const size_t first = file.find("\xFF\xDA");
    size_t end = first + 2;
    while (end + 1 < file.size() && !(file[end] == '\xFF' && (file[end + 1] == '\xDA' || file[end + 1] == '\xC4')))
        ++end;
    std::string repeated = file.substr(0, end);
    for (int i = 1; i < times; ++i) repeated += file.substr(first, end - first);
    return repeated + file.substr(end);
}

/// Decodes through the texture, as content is read, and says why it failed.
std::string ProblemOf(std::string_view file) {
    const Ref<Texture2D> texture = CreateAsset<Texture2D>(1, 1);
    std::string problem;
    const bool decoded = texture->Decode(AsBytes(file), &problem);
    EXPECT_EQ(decoded, problem.empty());
    if (decoded) return "";
    EXPECT_EQ(texture->Size(), Vector2(1, 1)) << "a failed decode changes nothing";
    return problem;
}

class PictureFiles : public test::WorldTest {};

// A decoder that went on looking for the rest of a file once froze every start. The files here end after each kind of
// chunk and inside every one.
TEST_F(PictureFiles, APngThatEndsEarlyFailsAtOnceWhereverItEnds) {
    std::string file = kSignature;
    for (const auto& [type, data] : kChunks) {
        if (type != "IHDR") {
            EXPECT_THAT(ProblemOf(file), HasSubstr(type == "IEND" ? "without its end chunk" : "a damaged PNG"))
                << "ends before " << type;
        }
        file += Chunk(type, data);
    }
    // The decoder says the same as the texture's check, also where all the pixels came before the end.
    for (size_t end = 0; end < file.size(); ++end) {
        EXPECT_NE(ProblemOf(file.substr(0, end)), "") << "ends at byte " << end;
        EXPECT_THROW(DecodePng(AsBytes(file.substr(0, end)), 16), FormatError) << "ends at byte " << end;
    }
    EXPECT_EQ(ProblemOf(Hex(test::kPngEndingAfterText)), "a damaged PNG: it ends at byte 48 without its end chunk");
    EXPECT_THROW(DecodePng(AsBytes(Hex(test::kPngEndingAfterText)), 16), FormatError);
}

TEST_F(PictureFiles, APngWithADamagedChunkOrNoImageDataFails) {
    const std::string whole = WholePng();
    // A bit changed in the data of each chunk that has some, or in its checksum.
    size_t at = kSignature.size();
    for (const auto& [type, data] : kChunks) {
        for (const size_t offset : {size_t{8}, 8 + data.size()}) {
            if (offset == 8 && data.empty()) continue;
            std::string damaged = whole;
            damaged[at + offset] ^= 1;
            EXPECT_NE(ProblemOf(damaged), "") << type << " at byte " << at + offset;
            EXPECT_THROW(DecodePng(AsBytes(damaged), 16), FormatError) << type << " at byte " << at + offset;
        }
        at += 12 + data.size();
    }
    std::string withoutImage = kSignature + Chunk("IHDR", kChunks[0].second) + Chunk("IEND", "");
    std::string damagedText = whole;
    damagedText[kSignature.size() + 25 + 8] ^= 1;  // in the text chunk, after the header's 25 bytes
    EXPECT_EQ(ProblemOf(damagedText), "a damaged PNG: invalid chunk checksum");
    EXPECT_EQ(ProblemOf(withoutImage), "a damaged PNG: no image data");
    EXPECT_EQ(ProblemOf(whole.substr(0, 30)), "a PNG without its header");
}

TEST_F(PictureFiles, AWholePngDecodesWithTheTransparencyItNames) {
    const PictureFile picture = DecodePng(AsBytes(WholePng()), 16);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_THAT(picture.pixels, ElementsAre(Color32{0, 0, 255, 0}, Color32{255, 128, 0, 255}));
    // Chunks that the decoder skips may make a file of any size; one over 16 MiB was once refused as damaged.
    const std::string whole = WholePng();
    const size_t afterHeader = kSignature.size() + 25;
    std::string large = whole.substr(0, afterHeader);
    for (int i = 0; i < 17; ++i) large += Chunk("prVt", std::string(size_t{1} << 20, 'x'));
    large += whole.substr(afterHeader);
    EXPECT_EQ(DecodePng(AsBytes(large), 16).pixels, picture.pixels);
    EXPECT_THAT([] { DecodePng(AsBytes(WholePng()), 1); }, testing::ThrowsMessage<FormatError>(HasSubstr("2 x 1")));
}

TEST_F(PictureFiles, AJpegThatEndsEarlyFailsWhereverItEnds) {
    const std::string whole = GreyJpeg();
    ASSERT_EQ(ProblemOf(whole), "");
    for (size_t end = 0; end < whole.size(); ++end)
        EXPECT_NE(ProblemOf(whole.substr(0, end)), "") << "ends at byte " << end;
    EXPECT_THAT([&] { DecodeJpeg(AsBytes(whole.substr(0, whole.size() - 2)), 16); },
                testing::ThrowsMessage<FormatError>("a damaged JPEG: Premature end of input file"));
}

// Each scan walks every block of the picture however few bytes it holds: at the largest side, a file of a few KiB
// and a thousand scans kept the decoder busy for many seconds.
TEST_F(PictureFiles, AJpegOfMoreScansThanRealFilesHaveFails) {
    const std::string plain = GreyJpeg({{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}});
    const PictureFile expected = DecodeJpeg(AsBytes(plain), 16);
    const struct {
        std::string file;
        const char* what;
        bool decodes;
    } cases[] = {
        {GreyJpeg(LegalScans(48)), "48 scans, each band once", true},
        {GreyJpeg(LegalScans(49)), "49 scans, each band once", false},
        {GreyJpeg(LegalScans(127)), "127 scans, each band once", false},
        {WithFirstScanRepeated(plain, 47), "48 scans, the first 47 times", true},
        {WithFirstScanRepeated(plain, 48), "49 scans, the first 48 times", false},
        {WithFirstScanRepeated(plain, 3000), "3001 scans, the first 3000 times", false},
        // The first scan walks the blocks of three components.
        {WithFirstScanRepeated(ColourJpeg(), 15), "3 x 15 + 3 scans of a component", true},
        {WithFirstScanRepeated(ColourJpeg(), 16), "3 x 16 + 3 scans of a component", false},
    };
    for (const auto& [file, what, decodes] : cases) {
        if (decodes) {
            EXPECT_EQ(ProblemOf(file), "") << what;
        } else {
            EXPECT_EQ(ProblemOf(file), "a JPEG of more than 48 scans, counting a scan once for each of its components")
                << what;
        }
    }
    EXPECT_EQ(DecodeJpeg(AsBytes(cases[3].file), 16).pixels, expected.pixels) << "the repeats change nothing";
}

// Image tools store the inks inverted, and mark such files; libjpeg hands the inks over as they are stored.
TEST_F(PictureFiles, ACmykJpegDecodesToItsColours) {
    // Four blocks of 8 x 8: red, half black, cyan with a quarter of black, and white. As stored: inverted.
    const uint8_t inks[4][4] = {{255, 0, 0, 255}, {255, 255, 255, 127}, {0, 255, 255, 191}, {255, 255, 255, 255}};
    std::vector<uint8_t> samples;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) samples.insert(samples.end(), inks[x / 8], inks[x / 8] + 4);
    const Color32 colours[] = {{255, 0, 0, 255}, {127, 127, 127, 255}, {0, 191, 191, 255}, {255, 255, 255, 255}};

    for (const J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        const std::string file = EncodeJpeg(32, 8, JCS_CMYK, samples, stored);
        ASSERT_EQ(ProblemOf(file), "") << "stored as " << stored;
        const PictureFile picture = DecodeJpeg(AsBytes(file), 32);
        ASSERT_EQ(picture.pixels.size(), 32u * 8);
        for (int block = 0; block < 4; ++block) {
            const Color32 pixel = picture.pixels[4 * 32 + block * 8 + 3];
            const Color32 colour = colours[block];
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a})
                EXPECT_NEAR(pixel.*channel, colour.*channel, 2) << "block " << block << ", stored as " << stored;
        }
    }
}

}  // namespace
}  // namespace vokri::engine
