#include "platform/content/Archive.h"

#include <stdexcept>
#include <utility>

#include "platform/base/ByteOrder.h"
#include "platform/io/Digest.h"

namespace vokri::engine {
namespace {

constexpr std::string_view kMagic = "VKA1";
constexpr size_t kNumberSize = 4;
constexpr size_t kHeaderSize = kMagic.size() + kNumberSize;

uint32_t NumberAt(ByteView bytes, size_t offset) {
    return uint32_t(LittleEndian(bytes.subspan(offset, kNumberSize)));
}

void PutNumber(Bytes& bytes, size_t offset, uint32_t number) {
    for (size_t i = 0; i < kNumberSize; ++i) bytes[offset + i] = uint8_t(number >> 8 * i);
}

void AppendField(Bytes& bytes, ByteView field) {
    if (!std::in_range<uint32_t>(field.size())) throw std::length_error("A file is too large for an archive");
    bytes.resize(bytes.size() + kNumberSize);
    PutNumber(bytes, bytes.size() - kNumberSize, uint32_t(field.size()));
    bytes.insert(bytes.end(), field.begin(), field.end());
}

std::optional<ByteView> TakeField(ByteView& rest) {
    if (rest.size() < kNumberSize || NumberAt(rest, 0) > rest.size() - kNumberSize) return std::nullopt;
    const ByteView field = rest.subspan(kNumberSize, NumberAt(rest, 0));
    rest = rest.subspan(kNumberSize + field.size());
    return field;
}

}  // namespace

Bytes Archive::Write(const std::map<std::string, Bytes>& files) {
    Bytes bytes = ToBytes(kMagic);
    bytes.resize(kHeaderSize);
    for (const auto& [name, content] : files) {
        AppendField(bytes, AsBytes(name));
        AppendField(bytes, content);
    }
    PutNumber(bytes, kMagic.size(), Crc32(ByteView(bytes).subspan(kHeaderSize)));
    return bytes;
}

std::optional<Archive> Archive::Read(Bytes bytes) {
    if (bytes.size() < kHeaderSize || !AsText(bytes).starts_with(kMagic)) return std::nullopt;
    ByteView rest = ByteView(bytes).subspan(kHeaderSize);
    if (Crc32(rest) != NumberAt(bytes, kMagic.size())) return std::nullopt;

    Archive archive;
    while (!rest.empty()) {
        const std::optional<ByteView> name = TakeField(rest);
        const std::optional<ByteView> content = TakeField(rest);
        if (!name || !content) return std::nullopt;
        const Place place{size_t(content->data() - bytes.data()), content->size()};
        if (!archive.m_places.emplace(AsText(*name), place).second) return std::nullopt;
    }
    archive.m_bytes = std::move(bytes);
    return archive;
}

std::vector<std::string> Archive::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, place] : m_places) names.push_back(name);
    return names;
}

std::optional<ByteView> Archive::Find(std::string_view name) const {
    const auto found = m_places.find(name);
    if (found == m_places.end()) return std::nullopt;
    return ByteView(m_bytes).subspan(found->second.offset, found->second.size);
}

}  // namespace vokri::engine
