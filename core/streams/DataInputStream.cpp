/*
 * Decodes typed fields from a byte view by moving one cursor over it. Numbers, texts and skipped
 * stretches all go through Take, which clips each request to the bytes that are left.
 */
#include "core/streams/DataInputStream.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Text.h"

namespace vokri {

DataInputStream::DataInputStream(ByteView bs, int offset) : m_bytes(bs) {
    ReSeek(offset);
}

void DataInputStream::ReSeek(int offset) {
    if (offset < 0) throw std::out_of_range("DataInputStream: negative offset");
    // The clamp keeps the position from passing the end, which the subtraction in Take relies on
    // to not wrap around.
    m_position = std::min<size_t>(offset, m_bytes.size());
}

void DataInputStream::ReadEmpty(int len) {
    Take(len);
}

std::string DataInputStream::ReadString(int len) {
    return getStringWithoutZero(engine::DecodeUtf8(Take(len)));
}

std::string DataInputStream::getStringWithoutZero(std::string_view source) {
    return std::string(source.substr(0, source.find('\0')));
}

uint64_t DataInputStream::ReadNumber(int size) {
    const ByteView bytes = Take(size);
    // Starting from all ones leaves 0xFF wherever a byte is missing: the lone byte 0x34 read as a
    // uint16_t gives 0xFF34.
    uint64_t value = ~uint64_t{0};
    for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
    return value;
}

ByteView DataInputStream::Take(int len) {
    if (len < 0) throw std::out_of_range("DataInputStream: negative length");
    const ByteView taken = m_bytes.subspan(m_position, std::min<size_t>(len, m_bytes.size() - m_position));
    m_position += taken.size();
    return taken;
}

}  // namespace vokri
