/*
 * Lays the fields of a record out in a byte image and copies them in both directions. Each added
 * field takes the next aligned offset after the one before, so the order of the additions is the
 * wire format. Write and Read then walk the same slots: one without functions is copied directly
 * as a number, while the others run the closures stored with them.
 */
#include "network/codec/RecordType.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/CallStack.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace vokri {
using namespace engine;

namespace {

// The backward search starts at the first '<', so colons inside template arguments do not count:
// a::Box<b::C> gives Box<b::C>. Without a colon, npos + 1 wraps to 0 and the whole name stays.
std::string SimpleName(const std::type_info& type) {
    const std::string name = Demangled(type.name());
    return name.substr(name.rfind(':', name.find('<')) + 1);
}

/// With a constant size, each copy is one instruction.
void CopyNumber(void* to, const void* from, size_t size) {
    switch (size) {
        case 1: std::memcpy(to, from, 1); break;
        case 2: std::memcpy(to, from, 2); break;
        case 4: std::memcpy(to, from, 4); break;
        default: std::memcpy(to, from, 8); break;
    }
}

}  // namespace

RecordLayout::RecordLayout(const std::type_info& type, size_t packing) : m_name(SimpleName(type)), m_packing(packing) {}

void RecordLayout::Add(std::string_view name, size_t size, size_t needed, size_t alignment, Writer write, Reader read) {
    // The packing caps the alignment: with m_end at 5, an 8-byte number goes to offset 8 under a
    // packing of 8, but to 6 under a packing of 2.
    const size_t offset = RoundUp(m_end, std::min(alignment, m_packing));
    m_slots.push_back({std::string(name), offset, needed, std::move(write), std::move(read)});
    m_end = offset + size;
    m_alignment = std::max(m_alignment, alignment);
}

void RecordLayout::AddNumber(std::string_view name, size_t size, size_t memberOffset) {
    Add(name, size, size, size, nullptr, nullptr);
    m_slots.back().memberOffset = memberOffset;
}

void RecordLayout::Write(const void* record, uint8_t* image) const {
    for (const Slot& slot : m_slots) {
        if (slot.write)
            slot.write(record, image + slot.offset);
        else
            CopyNumber(image + slot.offset, static_cast<const char*>(record) + slot.memberOffset, slot.needed);
    }
}

void RecordLayout::Read(void* record, ByteView buffer, size_t offset) const {
    for (const Slot& slot : m_slots) {
        // Checked field by field, as a sender may leave the closing padding out.
        const size_t place = offset + slot.offset;
        // Records and arrays of records have a needed size of 0, as their own Read checks their
        // fields one by one.
        if (place + slot.needed > buffer.size()) ThrowPastEnd(slot, buffer.size());
        if (slot.read)
            slot.read(record, buffer, place);
        else
            CopyNumber(static_cast<char*>(record) + slot.memberOffset, buffer.data() + place, slot.needed);
    }
}

void RecordLayout::ThrowPastEnd(const Slot& slot, size_t bufferSize) const {
    throw FormatError(fmt::format("{}::{} lies past the end of {} bytes", m_name, slot.name, bufferSize));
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
