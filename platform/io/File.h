#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/Bytes.h"

// Files, folders and paths. Any thread may call these.

namespace vokri::engine {

/// The file system refused something. The message names the action, the path and the reason.
struct IoError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Who may read a file that is being created.
enum class FileAccess { Everyone, OwnerOnly };

/// An open, unbuffered file, for what is too large to hold in memory. Every failure throws `IoError`.
class FileStream {
public:
    enum class Mode {
        Read,
        Write,      ///< Creates the file or empties it.
        Append,     ///< Creates the file or writes at its end.
        CreateNew,  ///< Fails if the name is taken, also by a link.
        /// Reads a regular file, never through a link: a link, a device or a pipe under the name fails to open, and
        /// opening a pipe does not wait for a writer. For files that anything else on the device may have replaced.
        ReadRegular,
    };

    FileStream(std::string path, Mode mode, FileAccess access = FileAccess::Everyone);
    /// As the constructor, but nothing when no file is there, nor a folder on the way to it: a cheap answer for a
    /// path that is often missing. Every other failure still throws.
    static std::optional<FileStream> TryOpen(std::string path, Mode mode);
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    ~FileStream();

    /// Fills `buffer` unless the file ends first, and returns the number of bytes read.
    size_t Read(std::span<uint8_t> buffer);
    void Write(ByteView bytes);
    int64_t Size() const;

    /// Returns once what was written would survive a power cut.
    void Sync();
    /// Reports a late write failure, which the destructor cannot do.
    void Close();
    /// Hands the open file over to a library that takes it, and closes it, from here on.
    int Release() && { return std::exchange(m_descriptor, -1); }

private:
    FileStream(std::string path, int descriptor) : m_path(std::move(path)), m_descriptor(descriptor) {}

    std::string m_path;
    int m_descriptor = -1;
};

/// Whole files. What is not a query throws `IoError` on failure, and nothing here creates a missing folder.
namespace File {

/// False for a folder. Follows a link.
bool Exists(const std::string& path);
/// Whether anything but a folder takes the name: a file, a device, a pipe, or a link, which is not followed and counts
/// whatever it leads to, or if it leads nowhere.
bool IsTaken(const std::string& path);
/// Whether the name is free, or taken by a regular file itself rather than through a link: a name that a write may
/// resume, as no pipe or device stands there.
bool IsRegularOrFree(const std::string& path);
/// Nothing when there is no such file.
std::optional<int64_t> Size(const std::string& path);

Bytes Read(const std::string& path);
std::optional<Bytes> TryRead(const std::string& path);
/// The content without a leading UTF-8 byte-order mark.
std::string ReadText(const std::string& path);
std::optional<std::string> TryReadText(const std::string& path);
/// The one read of a file that anything else on the device may have replaced, as whatever a download left in the data
/// folder: the whole of a regular file of at most `limit` bytes, opened as `FileStream::Mode::ReadRegular`. Nothing
/// when no file is there; throws `IoError` for a link, a device, a pipe or a folder under the name, for a file larger
/// than `limit`, which is never held, and for one that cannot be read.
std::optional<Bytes> ReadRegular(const std::string& path, int64_t limit);
/// The same, without a leading UTF-8 byte-order mark.
std::optional<std::string> ReadRegularText(const std::string& path, int64_t limit);
/// As those, with nothing for every failure too.
std::optional<Bytes> TryReadRegular(const std::string& path, int64_t limit);
std::optional<std::string> TryReadRegularText(const std::string& path, int64_t limit);

void Write(const std::string& path, ByteView bytes);
void Write(const std::string& path, std::string_view text);
void Append(const std::string& path, std::string_view text);

/// Whatever happens, `path` holds either its old content or all of the new.
void WriteAtomically(const std::string& path, ByteView bytes, FileAccess access = FileAccess::Everyone);
void WriteAtomically(const std::string& path, std::string_view text, FileAccess access = FileAccess::Everyone);

/// Both replace `to`, and never leave half a file under that name.
void Copy(const std::string& from, const std::string& to);
void Move(const std::string& from, const std::string& to);

/// Removes a file or a link, never what the link points to. A missing one is no failure.
void Remove(const std::string& path);
bool TryRemove(const std::string& path);

}  // namespace File

/// Folders. What is not a query throws `IoError` on failure.
namespace Folder {

enum class Depth { Top, All };

bool Exists(const std::string& path);
/// Creates the missing parents too. An existing folder is no failure.
void Create(const std::string& path);
/// Creates the folder that is to hold `file`.
void CreateFor(const std::string& file);

/// Sorted paths relative to `path`; none for a missing folder. A link counts as a file and is never entered.
std::vector<std::string> Files(const std::string& path, Depth depth = Depth::Top);
std::vector<std::string> Folders(const std::string& path, Depth depth = Depth::Top);

/// Removes the folder and all it holds, without following links. A missing one is no failure.
void Remove(const std::string& path);

/// The bytes that this process may still write on the file system that holds `path`, or its nearest existing parent;
/// nothing when the system cannot tell.
std::optional<uint64_t> FreeSpace(const std::string& path);

/// Makes way below `root` for a file at `relative`, or for a folder when it ends in "/": removes a file or a link that
/// stands where one of its folders must go, and a folder or a link that stands where it must go itself, then creates
/// the missing folders, `root` included. Follows no link. Returns `Path::Inside(root, relative)`, which then also
/// passes `Path::InsideOnDisk`. Throws `IoError`, and removes nothing, for a path that is not `Path::IsPlain` (apart
/// from the closing "/" of a folder); and when the way cannot be made.
std::string MakeWayFor(std::string_view root, std::string_view relative);
/// `MakeWayFor` the rest of `path`, which must begin with `root`; the same `IoError` when it does not.
std::string MakeWayBelow(std::string_view root, std::string_view path);

}  // namespace Folder

/// Paths as text, separated by "/". Only `Absolute` and `InsideOnDisk` ask the system.
namespace Path {

/// With exactly one "/" between the two; an empty side gives the other.
std::string Join(std::string_view folder, std::string_view name);
std::string Absolute(const std::string& path);

// For "a/b/c.tar.gz": "a/b", "c.tar.gz", "c.tar" and ".gz".
std::string Parent(std::string_view path);
std::string Name(std::string_view path);
std::string Stem(std::string_view path);
std::string Extension(std::string_view path);

/// The check for every path that comes from outside: whether it names something strictly below the folder it is
/// joined to. Refused are an empty or absolute path, a drive letter, a zero byte, a ".." component, and a path of
/// nothing but "."; a backslash counts as a separator.
bool IsContained(std::string_view relative);
/// A contained path in its plainest form, as a packer writes one: names between single separators ("/" or a backslash),
/// none of them empty, "." or "..", and a name at the end.
bool IsPlain(std::string_view relative);
/// `relative` joined to `root`, or nothing when it is not contained.
std::optional<std::string> Inside(std::string_view root, std::string_view relative);
/// The same, and also nothing when a folder on the way that exists below `root` is a link, which could lead a read, a
/// write or a removal anywhere. `root` itself is trusted. The last part may still be a link: removing it removes only
/// the link, and `Folder::MakeWayFor` removes it before a write. Each folder is looked at once, as it is at that
/// moment: this finds a link that was left on the way, not one that is swapped in after the look.
std::optional<std::string> InsideOnDisk(std::string_view root, std::string_view relative);

}  // namespace Path

/// `Path::InsideOnDisk` for many paths below one root, asking the system about each folder on their way only once.
/// For one thread and one pass: a folder is not looked at again once it was seen to be one.
class PathsOnDisk {
public:
    explicit PathsOnDisk(std::string root);
    std::optional<std::string> Inside(std::string_view relative);

private:
    std::string m_root;
    std::unordered_set<std::string> m_folders;  ///< Relative, with one "/" between two names.
};

}  // namespace vokri::engine
