#include "network/codec/RecordType.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <memory>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace vokri {
using namespace engine;

namespace {

std::string SimpleName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = readable ? readable.get() : type.name();
    return std::string(name.substr(name.rfind(':', name.find('<')) + 1));
}

}  // namespace

RecordLayout::RecordLayout(const std::type_info& type, size_t packing) : m_name(SimpleName(type)), m_packing(packing) {}

void RecordLayout::Add(std::string_view name, size_t size, size_t needed, size_t alignment, Writer write, Reader read) {
    const size_t offset = RoundUp(m_end, std::min(alignment, m_packing));
    m_slots.push_back({std::string(name), offset, needed, std::move(write), std::move(read)});
    m_end = offset + size;
    m_alignment = std::max(m_alignment, alignment);
}

void RecordLayout::Write(const void* record, uint8_t* image) const {
    for (const Slot& slot : m_slots) slot.write(record, image + slot.offset);
}

void RecordLayout::Read(void* record, ByteView buffer, size_t offset) const {
    // Checked field by field, as a sender may leave the closing padding out.
    for (const Slot& slot : m_slots) {
        const size_t place = offset + slot.offset;
        if (place + slot.needed > buffer.size())
            throw FormatError(fmt::format("{}::{} lies past the end of {} bytes", m_name, slot.name, buffer.size()));
        slot.read(record, buffer, place);
    }
}

void RecordLayout::CheckLength(std::string_view field, size_t actual, size_t count) const {
    if (actual != 0 && actual != count)
        throw FormatError(fmt::format("{}::{} not match array length !", m_name, field));
}

void RecordLayout::ReadText(std::string& text, ByteView image) {
    const ByteView used(image.begin(), std::ranges::find(image, 0));
    if (!used.empty()) text = DecodeUtf8(used);
}

}  // namespace vokri
