#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Text.h"

// Checksums and digests; `ToHex` gives their text. They keep no state, so any thread may call them.

namespace vokri::engine {

/// For protocols that prescribe it; it does not resist forgery.
std::array<uint8_t, 16> Md5(ByteView bytes);
std::array<uint8_t, 32> Sha256(ByteView bytes);

/// The CRC-32 of zip archives. To continue over more bytes, pass the earlier result as `crc`.
uint32_t Crc32(ByteView bytes, uint32_t crc = 0);

/// Reads in chunks, and gives nothing for a file that cannot be read.
std::optional<uint32_t> Crc32OfFile(const std::string& path);

class FileStream;
/// The CRC-32 of what is left to read in `file`, or nothing when that is more than `most` bytes, in which case it reads
/// no further than the byte past them. Throws `IoError` when a read fails.
std::optional<uint32_t> Crc32OfRest(FileStream& file, int64_t most = std::numeric_limits<int64_t>::max());

}  // namespace vokri::engine
