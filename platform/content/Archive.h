#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri::engine {

/// Named files in one block of bytes: the container of bundles and code modules. Any thread may use it.
///
///   "VKA1"   CRC-32 of all that follows   then for each file:   length, name   length, content
///
/// Numbers have 32 bits, the least significant byte first.
class Archive {
public:
    /// The same files always give the same bytes. Throws `std::length_error` for a file of 4 GB or more.
    static Bytes Write(const std::map<std::string, Bytes>& files);
    /// Nothing for bytes that are cut, altered or no archive at all.
    static std::optional<Archive> Read(Bytes bytes);

    /// Sorted.
    std::vector<std::string> Names() const;
    /// Valid for as long as the archive is.
    std::optional<ByteView> Find(std::string_view name) const;

private:
    struct Place {
        size_t offset, size;
    };

    Bytes m_bytes;
    std::map<std::string, Place, std::less<>> m_places;
};

}  // namespace vokri::engine
