#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/base/Bytes.h"
#include "platform/io/File.h"

namespace vokri::engine {

/// An archive or one of its entries is damaged, or of a kind that cannot be read.
struct ZipError : IoError {
    using IoError::IoError;
};

struct ZipEntry {
    std::string name;  ///< Comes from outside: unchecked, except that backslashes have become "/".
    uint64_t size = 0;
    uint32_t crc = 0;

    bool IsFolder() const { return name.ends_with('/'); }
};

/// Reads a zip or zip64 archive in a few megabytes of memory, however large its entries are.
/// A reader serves one thread at a time; any number of them may have the same archive open.
class ZipReader {
public:
    /// Throws `ZipError` for a missing file, one that is not an archive, and for anything but a regular file under the
    /// name (a link, a device, a pipe), which is never read.
    explicit ZipReader(const std::string& path);
    ~ZipReader();

    size_t EntryCount() const;
    ZipEntry Entry(size_t index) const;

    /// Hands the content to `consume` in pieces, and stops and returns false once that does. Throws `ZipError` when
    /// the entry is damaged or its size or CRC is wrong, which may show only after the last piece.
    bool Read(size_t index, const std::function<bool(ByteView piece)>& consume);
    Bytes Read(size_t index);

private:
    class Archive;
    std::unique_ptr<Archive> m_archive;
};

/// Told of each entry that is in place. Calls come from several threads, one at a time, and `extracted` only rises.
using ZipProgress = std::function<void(size_t extracted, size_t total)>;

/// The entries to write, by name, each with the most bytes that it may hold.
using ZipSelection = std::unordered_map<std::string, uint64_t>;

struct ZipReport {
    /// One for each entry to write that is damaged, too long, cannot be written, would lie outside, or whose name is no
    /// plain path (`Path::IsPlain`, apart from the closing "/" of a folder), in the archive's order.
    std::vector<std::string> errors;
    /// Entries that were not to be written, and those that a later entry of the same name replaces.
    size_t skipped = 0;
};

/// Extracts an archive into `folder`, replacing existing files, and blocks until several threads have done so. With a
/// selection only the entries that it names are written, and memory does not grow with the entries that it does not;
/// without one every entry is.
///
/// A file gets its name only once it is whole and its CRC is right. No link is ever created or followed below
/// `folder`, and what stands in an entry's way there is removed. An archive that cannot be opened throws `ZipError`.
///
/// Once `request_stop` has returned no further file or folder appears, so the caller may remove `folder` at once.
ZipReport ExtractZip(const std::string& archive, const std::string& folder,
                     const std::optional<ZipSelection>& only = std::nullopt, std::stop_token stop = {},
                     const ZipProgress& onProgress = {});

/// Builds an archive. The same entries in the same order always give the same bytes.
class ZipWriter {
public:
    void Add(std::string name, Bytes content);
    /// The file is read only by `Save`, in pieces.
    void AddFile(std::string name, std::string path);

    /// Replaces `path` once the archive is whole. Throws `ZipError`, also for a name that was added twice.
    void Save(const std::string& path) const;

private:
    struct Item {
        std::string name;
        std::variant<Bytes, std::string> contentOrPath;
    };
    std::vector<Item> m_items;
};

}  // namespace vokri::engine
