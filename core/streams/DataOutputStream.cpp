/*
 * Appends fixed-size fields to one buffer, whose length is also the current write offset.
 */
#include "core/streams/DataOutputStream.h"

#include <algorithm>
#include <stdexcept>

namespace vokri {

void DataOutputStream::WriteBytes(ByteView bs) {
    m_bytes.insert(m_bytes.end(), bs.begin(), bs.end());
}

void DataOutputStream::WriteString(std::string_view sz, int len) {
    // With the zeros appended first, only the text is left to copy over them: "ab" with a len of 4
    // gives 61 62 00 00.
    WriteEmpty(len);
    std::ranges::copy(sz.substr(0, len), m_bytes.end() - len);
}

void DataOutputStream::WriteEmpty(int len) {
    if (len < 0) throw std::out_of_range("DataOutputStream: negative length");
    m_bytes.resize(m_bytes.size() + len);
}

void DataOutputStream::WriteNumber(uint64_t value, size_t size) {
    // Lowest byte first, so 0x1234 in two bytes goes out as 34 12.
    for (size_t i = 0; i < size; ++i) m_bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

}  // namespace vokri
