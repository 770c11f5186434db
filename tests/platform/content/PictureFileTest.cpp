#include "platform/content/PictureFile.h"

#include <gmock/gmock.h>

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

/// Two RGB pixels, blue and orange, and a transparency chunk that names the blue one; text before and after it.
const std::pair<std::string, std::string> kChunks[] = {
    {"IHDR", FourBytes(2) + FourBytes(1) + std::string("\x08\x02\0\0\0", 5)},
    {"tEXt", std::string("k\0v", 3)},
    {"zTXt", std::string("k\0\0", 3) + Hex("789c2b030000770077")},
    {"tRNS", std::string("\0\0\0\0\0\xff", 6)},
    {"IDAT", Hex("789c636060f8ffbf8101000800027f")},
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
            // The decoder itself stops after the last row; the end chunk is for the texture's check to require.
            if (type != "IEND") {
                EXPECT_THROW(DecodePng(AsBytes(file), 16), FormatError) << "ends before " << type;
            }
        }
        file += Chunk(type, data);
    }
    for (size_t end = 0; end < file.size(); ++end)
        EXPECT_NE(ProblemOf(file.substr(0, end)), "") << "ends at byte " << end;
    EXPECT_EQ(ProblemOf(Hex(test::kPngEndingAfterText)), "a damaged PNG: it ends at byte 48 without its end chunk");
    EXPECT_THROW(DecodePng(AsBytes(Hex(test::kPngEndingAfterText)), 16), FormatError);
}

TEST_F(PictureFiles, APngWithADamagedChunkOrNoImageDataFails) {
    const std::string whole = WholePng();
    std::string damagedText = whole;
    damagedText[kSignature.size() + 25 + 8] ^= 1;  // in the text chunk, after the header's 25 bytes
    std::string withoutImage = kSignature + Chunk("IHDR", kChunks[0].second) + Chunk("IEND", "");
    EXPECT_EQ(ProblemOf(damagedText), "a damaged PNG: invalid chunk checksum");
    EXPECT_EQ(ProblemOf(withoutImage), "a damaged PNG: no image data");
    EXPECT_EQ(ProblemOf(whole.substr(0, 30)), "a PNG without its header");
}

TEST_F(PictureFiles, AWholePngDecodesWithTheTransparencyItNames) {
    const PictureFile picture = DecodePng(AsBytes(WholePng()), 16);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_THAT(picture.pixels, ElementsAre(Color32{0, 0, 255, 0}, Color32{255, 128, 0, 255}));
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

}  // namespace
}  // namespace vokri::engine
