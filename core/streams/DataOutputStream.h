#pragma once

#include <bit>
#include <string_view>

#include "platform/base/Bytes.h"

namespace vokri {

/// Writes little-endian fields one after the other into a growing buffer.
/// A negative length throws `std::out_of_range`.
class DataOutputStream {
public:
    void WriteByte(uint8_t b) { WriteNumber(b, sizeof b); }
    void WriteSByte(int8_t sb) { WriteNumber(sb, sizeof sb); }
    void WriteShort(int16_t s) { WriteNumber(s, sizeof s); }
    void WriteUShort(uint16_t us) { WriteNumber(us, sizeof us); }
    void WriteInt(int32_t i) { WriteNumber(i, sizeof i); }
    void WriteUInt(uint32_t ui) { WriteNumber(ui, sizeof ui); }
    void WriteLong(int64_t l) { WriteNumber(l, sizeof l); }
    void WriteULong(uint64_t ul) { WriteNumber(ul, sizeof ul); }
    void WriteFloat(float f) { WriteUInt(std::bit_cast<uint32_t>(f)); }
    void WriteDouble(double d) { WriteULong(std::bit_cast<uint64_t>(d)); }

    void WriteBytes(ByteView bs);
    /// Exactly `len` bytes: the text filled up with zeros, or cut, even inside a character.
    void WriteString(std::string_view sz, int len);
    void WriteEmpty(int len);

    Bytes ToByteArray() const { return m_bytes; }
    int GetOffSet() const { return static_cast<int>(m_bytes.size()); }

private:
    void WriteNumber(uint64_t value, size_t size);

    Bytes m_bytes;
};

}  // namespace vokri
