#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "platform/base/Bytes.h"

namespace vokri {

/// Reads little-endian fields one after the other from bytes that must outlive it.
/// Reading past the end is no failure: a missing byte is 0xFF in a number and 0 in a text.
/// A negative offset or length throws `std::out_of_range`.
class DataInputStream {
public:
    explicit DataInputStream(ByteView bs, int offset = 0);
    explicit DataInputStream(Bytes&& bs, int offset = 0) = delete;

    void ReSeek(int offset);
    void ReadEmpty(int len);

    uint8_t ReadByte() { return Read<uint8_t>(); }
    int8_t ReadSByte() { return Read<int8_t>(); }
    int16_t ReadShort() { return Read<int16_t>(); }
    uint16_t ReadUShort() { return Read<uint16_t>(); }
    int32_t ReadInt() { return Read<int32_t>(); }
    uint32_t ReadUInt() { return Read<uint32_t>(); }
    int64_t ReadLong() { return Read<int64_t>(); }
    uint64_t ReadULong() { return Read<uint64_t>(); }
    float ReadFloat() { return std::bit_cast<float>(ReadUInt()); }
    double ReadDouble() { return std::bit_cast<double>(ReadULong()); }

    /// Reads a field of `len` bytes and gives the text before its first zero.
    std::string ReadString(int len);
    static std::string getStringWithoutZero(std::string_view source);

private:
    template <class Integer>
    Integer Read() {
        return static_cast<Integer>(ReadNumber(sizeof(Integer)));
    }
    uint64_t ReadNumber(int size);
    /// Moves on by `len` and gives the bytes that were really there.
    ByteView Take(int len);

    ByteView m_bytes;
    size_t m_position = 0;
};

}  // namespace vokri
