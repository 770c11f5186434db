#include "platform/io/File.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/base/Text.h"

namespace vokri::engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCopyChunk = 256 * 1024;

[[noreturn]] void Fail(std::string_view action, std::string_view path, std::error_code reason) {
    throw IoError(fmt::format("cannot {} {}: {}", action, path, reason.message()));
}

[[noreturn]] void Fail(std::string_view action, std::string_view path, int reason = errno) {
    Fail(action, path, std::error_code(reason, std::generic_category()));
}

int OpenFlags(FileStream::Mode mode) {
    switch (mode) {
        case FileStream::Mode::Read: return O_RDONLY;
        case FileStream::Mode::Write: return O_WRONLY | O_CREAT | O_TRUNC;
        case FileStream::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
        case FileStream::Mode::CreateNew: break;
        // Not held up by a pipe that nobody writes, which is refused once it is open.
        case FileStream::Mode::ReadRegular: return O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
    }
    return O_WRONLY | O_CREAT | O_EXCL;
}

template <class Buffer>
Buffer ReadAll(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    // The size is only a hint: the spare byte shows whether the file really ends there.
    Buffer content(file.Size() + 1, 0);
    size_t filled = 0;
    for (;;) {
        filled += file.Read({reinterpret_cast<uint8_t*>(content.data()) + filled, content.size() - filled});
        if (filled < content.size()) break;
        content.resize(filled * 2 + 4096);
    }
    content.resize(filled);
    return content;
}

/// Never holds more than `limit` bytes and one, also of a file that grows while it is read.
template <class Buffer>
std::optional<Buffer> ReadAllRegular(const std::string& path, int64_t limit) {
    std::optional<FileStream> file = FileStream::TryOpen(path, FileStream::Mode::ReadRegular);
    if (!file) return std::nullopt;
    const auto tooLarge = [&] {
        throw IoError(fmt::format("cannot read {}: it is larger than {} bytes", path, limit));
    };
    const int64_t size = file->Size();
    if (size > limit) tooLarge();
    Buffer content(size + 1, 0);
    const size_t filled = file->Read({reinterpret_cast<uint8_t*>(content.data()), content.size()});
    if (filled == content.size()) {
        if (size == limit) tooLarge();
        // It grew: one more pass up to the limit and the spare byte.
        content.resize(limit + 1);
        const size_t more = file->Read({reinterpret_cast<uint8_t*>(content.data()) + filled, content.size() - filled});
        if (filled + more == content.size()) tooLarge();
        content.resize(filled + more);
    } else {
        content.resize(filled);
    }
    return content;
}

template <class Text>
Text WithoutMark(Text text) {
    if (text.starts_with(kUtf8Mark)) text.erase(0, kUtf8Mark.size());
    return text;
}

template <class Result>
std::optional<Result> Attempt(Result (&read)(const std::string&), const std::string& path) {
    try {
        if (File::Exists(path)) return read(path);
    } catch (const IoError&) {
    }
    return std::nullopt;
}

void WriteAll(const std::string& path, FileStream::Mode mode, ByteView bytes) {
    FileStream file(path, mode);
    file.Write(bytes);
    file.Close();
}

/// Has `fill` write a file beside `path`, and gives it that name once it is whole.
template <class Fill>
void Replace(const std::string& path, FileAccess access, Fill fill) {
    static std::atomic<unsigned> counter;
    const std::string draft = Path::Join(Path::Parent(path), fmt::format(".{}-{}.draft", getpid(), ++counter));
    File::TryRemove(draft);  // left by a killed process that had our id
    try {
        FileStream file(draft, FileStream::Mode::CreateNew, access);
        fill(file);
        file.Close();
        if (rename(draft.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (...) {
        File::TryRemove(draft);
        throw;
    }
}

enum class Kind { Missing, Folder, Link, Other };

/// What lies at `path`, without following a link.
Kind KindAt(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Kind::Missing;
        Fail("look at", path);
    }
    if (S_ISLNK(status.st_mode)) return Kind::Link;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

/// The names on the way down a relative path, which the system finds between its "/".
std::vector<std::string_view> PartsOf(std::string_view relative) {
    std::vector<std::string_view> parts;
    for (size_t start = 0; start < relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        if (const std::string_view part = relative.substr(start, end - start); !part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

/// Goes down a path below a trusted root one name at a time, so that its user can look at each name, without
/// following it, before it goes on. What it finds is what each name was at the moment it was looked at: it keeps a
/// caller from following a link that was left on the way, but nothing stops another process from swapping a folder
/// for a link after the look.
class NameByNameWalk {
public:
    NameByNameWalk(std::string_view root, std::string_view relative) : m_parts(PartsOf(relative)), m_path(root) {}

    /// Goes down to the next name; false when there is none.
    bool Next() {
        if (m_next == m_parts.size()) return false;
        const std::string_view part = m_parts[m_next++];
        m_path = Path::Join(m_path, part);
        if (m_next == 1) m_walkedFrom = m_path.size() - part.size();
        return true;
    }
    bool AtLast() const { return m_next == m_parts.size(); }

    /// The root and the names down to here.
    const std::string& Here() const { return m_path; }
    /// The names down to here, with one "/" between two.
    std::string_view Walked() const { return std::string_view(m_path).substr(m_walkedFrom); }
    Kind KindHere() const { return KindAt(m_path); }

private:
    std::vector<std::string_view> m_parts;
    size_t m_next = 0;
    std::string m_path;
    size_t m_walkedFrom = 0;
};

std::vector<std::string> List(const std::string& path, Folder::Depth depth, bool folders) {
    std::vector<std::string> found;
    if (!Folder::Exists(path)) return found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        if (depth == Folder::Depth::Top) entry.disable_recursion_pending();
        std::error_code vanished;
        if ((!entry->is_symlink(vanished) && entry->is_directory(vanished)) == folders)
            found.push_back(entry->path().native().substr(path.size() + !path.ends_with('/')));
    }
    if (error) Fail("list", path, error);
    std::ranges::sort(found);
    return found;
}

/// The descriptor of `path` opened as `mode`, or -1 with the reason in errno.
int Open(const std::string& path, FileStream::Mode mode, FileAccess access) {
    if (path.find('\0') != std::string::npos) return errno = EINVAL, -1;
    const int descriptor =
        open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (struct stat status; descriptor >= 0 && mode == FileStream::Mode::ReadRegular &&
                            (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(descriptor);
        return errno = EINVAL, -1;
    }
    return descriptor;
}

}  // namespace

FileStream::FileStream(std::string path, Mode mode, FileAccess access) : m_path(std::move(path)) {
    m_descriptor = Open(m_path, mode, access);
    if (m_descriptor < 0) Fail("open", m_path);
}

std::optional<FileStream> FileStream::TryOpen(std::string path, Mode mode) {
    const int descriptor = Open(path, mode, FileAccess::Everyone);
    if (descriptor >= 0) return FileStream(std::move(path), descriptor);
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("open", path);
}

FileStream::FileStream(FileStream&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    std::swap(m_path, other.m_path);
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

FileStream::~FileStream() {
    if (m_descriptor >= 0) close(m_descriptor);
}

size_t FileStream::Read(std::span<uint8_t> buffer) {
    size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, buffer.data() + filled, buffer.size() - filled));
        if (count < 0) Fail("read", m_path);
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void FileStream::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
        if (count < 0) Fail("write", m_path);
        bytes = bytes.subspan(count);
    }
}

int64_t FileStream::Size() const {
    struct stat status;
    if (fstat(m_descriptor, &status) != 0) Fail("measure", m_path);
    return status.st_size;
}

void FileStream::Sync() {
    if (fdatasync(m_descriptor) != 0) Fail("write", m_path);
}

void FileStream::Close() {
    if (m_descriptor >= 0 && close(std::exchange(m_descriptor, -1)) != 0) Fail("write", m_path);
}

bool File::Exists(const std::string& path) {
    return Size(path).has_value();
}

bool File::IsTaken(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool File::IsRegularOrFree(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(status.st_mode);
}

std::optional<int64_t> File::Size(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
    return status.st_size;
}

Bytes File::Read(const std::string& path) {
    return ReadAll<Bytes>(path);
}

std::optional<Bytes> File::TryRead(const std::string& path) {
    return Attempt(Read, path);
}

std::string File::ReadText(const std::string& path) {
    return WithoutMark(ReadAll<std::string>(path));
}

std::optional<Bytes> File::ReadRegular(const std::string& path, int64_t limit) {
    return ReadAllRegular<Bytes>(path, limit);
}

std::optional<std::string> File::ReadRegularText(const std::string& path, int64_t limit) {
    std::optional<std::string> text = ReadAllRegular<std::string>(path, limit);
    if (text) *text = WithoutMark(std::move(*text));
    return text;
}

std::optional<Bytes> File::TryReadRegular(const std::string& path, int64_t limit) {
    try {
        return ReadRegular(path, limit);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::optional<std::string> File::TryReadRegularText(const std::string& path, int64_t limit) {
    try {
        return ReadRegularText(path, limit);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::optional<std::string> File::TryReadText(const std::string& path) {
    return Attempt(ReadText, path);
}

void File::Write(const std::string& path, ByteView bytes) {
    WriteAll(path, FileStream::Mode::Write, bytes);
}

void File::Write(const std::string& path, std::string_view text) {
    Write(path, AsBytes(text));
}

void File::Append(const std::string& path, std::string_view text) {
    WriteAll(path, FileStream::Mode::Append, AsBytes(text));
}

void File::WriteAtomically(const std::string& path, ByteView bytes, FileAccess access) {
    Replace(path, access, [&](FileStream& file) {
        file.Write(bytes);
        file.Sync();
    });
}

void File::WriteAtomically(const std::string& path, std::string_view text, FileAccess access) {
    WriteAtomically(path, AsBytes(text), access);
}

void File::Copy(const std::string& from, const std::string& to) {
    FileStream source(from, FileStream::Mode::Read);
    Replace(to, FileAccess::Everyone, [&](FileStream& target) {
        Bytes chunk(kCopyChunk);
        while (const size_t count = source.Read(chunk)) target.Write({chunk.data(), count});
    });
}

void File::Move(const std::string& from, const std::string& to) {
    // Through a link or a second mount, two names may be one file, which either way of moving would then destroy.
    if (std::error_code missing; fs::equivalent(from, to, missing)) return;
    if (rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) Fail("move a file to", to);
    Copy(from, to);
    Remove(from);
}

void File::Remove(const std::string& path) {
    if (!TryRemove(path)) Fail("remove", path);
}

bool File::TryRemove(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
}

bool Folder::Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void Folder::Create(const std::string& path) {
    if (Exists(path)) return;
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("create the folder", path, error);
}

void Folder::CreateFor(const std::string& file) {
    if (const std::string parent = Path::Parent(file); !parent.empty()) Create(parent);
}

std::vector<std::string> Folder::Files(const std::string& path, Depth depth) {
    return List(path, depth, false);
}

std::vector<std::string> Folder::Folders(const std::string& path, Depth depth) {
    return List(path, depth, true);
}

void Folder::Remove(const std::string& path) {
    // With a closing "/" the system would look through a link.
    const std::string name = path.substr(0, path.find_last_not_of('/') + 1);
    std::error_code error;
    // The walk gives up when an entry vanishes under it, as when a stopped worker removes its temporary file.
    do {
        fs::remove_all(name, error);
    } while (error == std::errc::no_such_file_or_directory && Exists(name));
    if (error && error != std::errc::not_a_directory) Fail("remove", path, error);
}

std::optional<uint64_t> Folder::FreeSpace(const std::string& path) {
    // What is asked about is often yet to be made, so the nearest existing parent answers for it.
    std::string place = path;
    while (true) {
        struct statvfs volume {};
        if (statvfs(place.empty() ? "." : place.c_str(), &volume) == 0)
            return uint64_t{volume.f_bavail} * volume.f_frsize;
        if ((errno != ENOENT && errno != ENOTDIR) || place.empty() || place == "/") return std::nullopt;
        place = Path::Parent(place);
    }
}

std::string Folder::MakeWayFor(std::string_view root, std::string_view relative) {
    const std::optional<std::string> path = Path::Inside(root, relative);
    if (!path) throw IoError(fmt::format("cannot make way for {} below {}: it lies outside", relative, root));
    const bool forFolder = relative.ends_with('/');
    // Else "art/." would make way for a file "art" by removing the folder, and give a path where none can be written.
    if (!Path::IsPlain(forFolder ? relative.substr(0, relative.size() - 1) : relative))
        throw IoError(fmt::format("cannot make way for {} below {}: it is no plain relative path", relative, root));
    if (!root.empty()) Create(std::string(root));

    for (NameByNameWalk walk(root, relative); walk.Next();) {
        const std::string& part = walk.Here();
        const Kind kind = walk.KindHere();
        if (walk.AtLast() && !forFolder) {
            // A file that is there is for the caller to replace.
            if (kind == Kind::Folder) Folder::Remove(part);
            if (kind == Kind::Link) File::Remove(part);
            break;
        }
        if (kind == Kind::Folder) continue;
        if (kind != Kind::Missing) File::Remove(part);
        // Another thread may be making the same way.
        if (mkdir(part.c_str(), 0777) != 0 && !(errno == EEXIST && KindAt(part) == Kind::Folder))
            Fail("create the folder", part);
    }
    return *path;
}

std::string Folder::MakeWayBelow(std::string_view root, std::string_view path) {
    std::string folder(root);
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    if (!path.starts_with(folder)) throw IoError(fmt::format("cannot write {}: it lies outside {}", path, folder));
    return MakeWayFor(folder, path.substr(folder.size()));
}

std::string Path::Join(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return std::string(folder).append(name);
    while (folder.ends_with('/')) folder.remove_suffix(1);
    while (name.starts_with('/')) name.remove_prefix(1);
    return std::string(folder).append("/").append(name);
}

std::string Path::Absolute(const std::string& path) {
    return (fs::current_path() / path).lexically_normal();
}

std::string Path::Parent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == path.npos) return {};
    return std::string(path.substr(0, std::max<size_t>(slash, 1)));
}

std::string Path::Name(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string Path::Stem(std::string_view path) {
    const std::string name = Name(path);
    return name.substr(0, name.rfind('.'));
}

std::string Path::Extension(std::string_view path) {
    return Name(path).substr(Stem(path).size());
}

bool Path::IsContained(std::string_view relative) {
    constexpr std::string_view kSeparators = "/\\";
    if (relative.find_first_of(kSeparators) == 0 || relative.find('\0') != relative.npos) return false;
    if (relative.size() >= 2 && relative[1] == ':') return false;

    bool namesSomething = false;
    for (size_t start = 0; start < relative.size();) {
        const size_t end = std::min(relative.find_first_of(kSeparators, start), relative.size());
        const std::string_view component = relative.substr(start, end - start);
        if (component == "..") return false;
        namesSomething |= !component.empty() && component != ".";
        start = end + 1;
    }
    return namesSomething;
}

bool Path::IsPlain(std::string_view relative) {
    if (!IsContained(relative)) return false;
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find_first_of("/\\", start), relative.size());
        const std::string_view name = relative.substr(start, end - start);
        if (name.empty() || name == ".") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Path::Inside(std::string_view root, std::string_view relative) {
    if (!IsContained(relative)) return std::nullopt;
    return Join(root, relative);
}

std::optional<std::string> Path::InsideOnDisk(std::string_view root, std::string_view relative) {
    return PathsOnDisk(std::string(root)).Inside(relative);
}

PathsOnDisk::PathsOnDisk(std::string root) : m_root(std::move(root)) {}

std::optional<std::string> PathsOnDisk::Inside(std::string_view relative) {
    if (!Path::IsContained(relative)) return std::nullopt;
    std::string path = Path::Join(m_root, relative);
    // Every name before the last "/" is a folder on the way. Most paths share a folder seen whole before.
    std::string_view folder = relative.substr(0, relative.rfind('/') + 1);
    while (folder.ends_with('/')) folder.remove_suffix(1);
    if (folder.empty() || m_folders.contains(std::string(folder))) return path;

    try {
        for (NameByNameWalk walk(m_root, folder); walk.Next();) {
            std::string walked(walk.Walked());
            if (m_folders.contains(walked)) continue;
            switch (walk.KindHere()) {
                case Kind::Folder: m_folders.insert(std::move(walked)); continue;
                case Kind::Link: return std::nullopt;
                case Kind::Missing:
                case Kind::Other: return path;  // nothing lies below it
            }
        }
    } catch (const IoError&) {
        return std::nullopt;
    }
    return path;
}

}  // namespace vokri::engine
