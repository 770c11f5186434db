// Colours, addresses, files and vectors.

#include <fmt/core.h>

#include <bit>

#include "core/files/IOHelper.h"
#include "core/util/CTools.h"
#include "core/util/TransformEx.h"
#include "core/util/Vector3Ex.h"
#include "platform/base/Errors.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri::CTools {

using namespace engine;

namespace {

// The four functions that return an array reference all answer in this one, so a caller must copy
// the values before the next such call.
std::array<float, 3> posArray;

}  // namespace

// A character that is no hex digit counts as F instead of failing.
int HexToDecimal(char16_t ch) {
    const int value = HexDigitValue(ch);
    return value < 0 ? 15 : value;
}

// Reads six hex digits from `offset` on and sets alpha to 1. "#FF8000" with offset 1 gives about
// (1, 0.502, 0); too few characters make `at` throw.
Color ParseColor(std::string_view text, int offset) {
    const std::u16string units = ToUtf16(text);
    const auto channel = [&](size_t at) {
        return static_cast<float>(HexToDecimal(units.at(at)) * 16 + HexToDecimal(units.at(at + 1))) * 0.003921569f;
    };
    const size_t start = offset;
    return {channel(start), channel(start + 2), channel(start + 4), 1};
}

// Takes the low 24 bits as red, green and blue: 0xFF8000 gives 255, 128, 0. The top byte is
// dropped and alpha is full.
Color GetColorByInt(int color) {
    return ToColor({uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), 255});
}

// Keeps the last `limit` of eight hex digits for each channel, so with a limit of 2 a full channel
// gives "ff". Alpha is left out, and a negative limit makes `substr` throw.
std::string ColorToStr(Color color, int limit) {
    std::string text;
    for (const float channel : {color.r, color.g, color.b})
        text += FormatValue(ToInt(channel * 255), "x8").substr(8 - int64_t{std::min(limit, 8)});
    return text;
}

// The parentheses round the name stop a system macro called ntohl from expanding here.
int(ntohl)(int ipInt) {
    return std::endian::native == std::endian::big ? ipInt : static_cast<int>(__builtin_bswap32(ipInt));
}

int(htonl)(int ipInt) {
    // Swapping bytes is its own inverse, so one function serves both directions.
    return (ntohl)(ipInt);
}

// The top byte becomes the first part, the same order that IpToInt builds.
std::string IntToIp(uint32_t ipInt) {
    return fmt::format("{}.{}.{}.{}", ipInt >> 24, ipInt >> 16 & 255, ipInt >> 8 & 255, ipInt & 255);
}

uint32_t IpToInt(std::string_view ip) {
    const std::vector<std::string> parts = Split(ip, '.');
    if (parts.size() != 4) throw FormatError(fmt::format("\"{}\" is not an IPv4 address", ip));
    uint32_t address = 0;
    // Each step moves the earlier parts up by eight bits, which leaves the first one in the top
    // byte.
    for (const std::string& part : parts) address = address << 8 | Parse<uint8_t>(part);
    return address;
}

// Picks out one bit, not a byte: 40 with index 3 or 5 gives 1. An index outside 0 to 31 is clamped
// to the nearer end.
int GetIntByte(int iDate, int iIndex) {
    const int index = Clamp(iIndex, 0, 31);
    return (iDate & 1 << index) >> index;
}

void CreateFile(const std::string& path) {
    IOHelper::CreateFile(path);
}

bool FileIsExists(const std::string& filePath) {
    return IOHelper::Exists(filePath);
}

std::optional<FileDetails> GetFileInfo(const std::string& filePath) {
    const std::optional<int64_t> length = File::Size(filePath);
    if (!length) return std::nullopt;
    return FileDetails{Path::Absolute(filePath), Path::Name(filePath), *length};
}

std::string ReadTxtFile(const std::string& filePath) {
    // A failed read gives the same empty text as an empty file, so callers that must tell them
    // apart need FileIsExists or GetFileInfo.
    return IOHelper::ReadFile(filePath).value_or("");
}

bool Vector3Equal(Vector3 a, Vector3 b) {
    return Approximately(a, b);
}

Vector3 PosToV3(float _x, float _y, float _z, bool bNormalized) {
    return Vector3Ex::AxisToVector3(_x, _y, _z, bNormalized);
}

Vector3 Vector3ArrayMul(float _x, float _y, float _z, float fData) {
    return Vector3(_x, _y, _z) * fData;
}

const std::array<float, 3>& GetArrayfromVector3(Vector3 vec) {
    return posArray = {vec.x, vec.y, vec.z};
}

const std::array<float, 3>& GetUnitVec3Array(float _x, float _y, float _z) {
    return GetArrayfromVector3(PosToV3(_x, _y, _z, true));
}

const std::array<float, 3>& GetPostionOffset(const Ref<Transform>& pos1, const Ref<Transform>& pos2, bool bNormalized) {
    // The elements are passed as the output references, so the result lands straight in the shared
    // array.
    TransformEx::GetPositionOffset(pos1, pos2, posArray[0], posArray[1], posArray[2], bNormalized);
    return posArray;
}

const std::array<float, 3>& Vector3Rotate(float angle, float _x, float _y, float _z) {
    Vector3Ex::AxisRotate(angle, _x, _y, _z, posArray[0], posArray[1], posArray[2]);
    return posArray;
}

}  // namespace vokri::CTools
