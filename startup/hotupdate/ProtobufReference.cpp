#include "startup/hotupdate/ProtobufReference.h"

#include <algorithm>

#include "platform/base/Errors.h"

namespace vokri::HotUpdateUtils {
using namespace engine;

namespace {

constexpr uint8_t kIdTag = 1 << 3 | 2;  // Field 1, preceded by its length.
constexpr uint8_t kMoreFollows = 0x80;

}  // namespace

ProtobufReference ProtobufReference::Read(ByteView bytes) {
    if (bytes.empty()) return {};
    size_t lengthEnd = 1;
    while (lengthEnd < bytes.size() && bytes[lengthEnd++] & kMoreFollows) continue;
    const ProtobufReference record{std::string(AsText(bytes.subspan(lengthEnd)))};
    // Writing it again checks both the tag and the length.
    if (!std::ranges::equal(record.Write(), bytes)) throw FormatError("The bytes are not a reference record");
    return record;
}

Bytes ProtobufReference::Write() const {
    if (!id) return {};
    Bytes bytes{kIdTag};
    size_t length = id->size();
    for (; length >= kMoreFollows; length >>= 7) bytes.push_back(uint8_t(length) | kMoreFollows);
    bytes.push_back(uint8_t(length));
    bytes.insert(bytes.end(), id->begin(), id->end());
    return bytes;
}

}  // namespace vokri::HotUpdateUtils
