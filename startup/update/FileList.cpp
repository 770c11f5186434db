#include "startup/update/FileList.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/log/ULog.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

namespace {

constexpr size_t kReadBlock = 64 << 10;
// Far beyond any real file, and small enough that no sum of them overflows.
constexpr int64_t kLargestFile = int64_t(1) << 40;
constexpr int64_t kLargestTotal = int64_t(1) << 52;

/// The fields of an entry, without the carriage return of a line end that another system wrote.
std::optional<std::vector<std::string>> SplitEntry(std::string_view line, ExtraFields extraFields) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 3 || (fields.size() > 3 && extraFields == ExtraFields::SkipLine)) return std::nullopt;
    return fields;
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The size as a packer writes it: decimal digits, of a file no larger than any real one. Wider than an entry's size,
/// so that a file of 2 GiB and more still counts as what it is.
std::optional<int64_t> ListedSizeOf(std::string_view field) {
    const std::optional<int64_t> size = IsDecimal(field) ? TryParse<int64_t>(field) : std::nullopt;
    return size <= kLargestFile ? size : std::nullopt;
}

ResCheckerFileInfo EntryOf(std::vector<std::string>&& fields, int64_t size) {
    const int iSize = std::in_range<int>(size) ? static_cast<int>(size) : 0;
    return {std::move(fields[0]), std::move(fields[1]), iSize, size};
}

std::optional<ResCheckerFileInfo> ParseEntry(std::string_view line, ExtraFields extraFields) {
    std::optional<std::vector<std::string>> split = SplitEntry(line, extraFields);
    if (!split) return std::nullopt;
    std::vector<std::string>& fields = *split;
    if (!Path::IsContained(fields[0])) {
        ULog::Log(ULog::_ERROR,
                  "ParseFileList ignores a path outside the module directory: " + Log::Excerpt(fields[0]));
        return std::nullopt;
    }
    // Only the downloaded "files.dat" bounds what is written by its sizes, and that list is checked whole first.
    const int64_t size = ListedSizeOf(fields[2]).value_or(0);
    return EntryOf(std::move(fields), size);
}

/// The file whose download keeps its bytes, or the note of their length, under this path; or nothing.
std::optional<std::string_view> DownloadedAs(std::string_view path) {
    for (const std::string_view stage : {std::string_view(".tmp"), std::string_view(".tmp.info")})
        if (path.ends_with(stage) && path.size() > stage.size()) return path.substr(0, path.size() - stage.size());
    return std::nullopt;
}

/// What the update writes into a module directory besides the listed files: its lists, and their downloads.
bool IsBookkeepingName(std::string_view name) {
    const std::string_view file = DownloadedAs(name).value_or(name);
    return file == kFileListName || file == kDifferenceListName || file == kInitialListName;
}

/// The paths of a list, to find one that is named twice, named as a file and as a folder, or that lies where the
/// download of another keeps its bytes.
class ListedPaths {
public:
    void Add(std::string_view path) {
        m_paths.push_back({m_text.size(), path.size()});
        // No path holds a NUL, and below every other byte it sorts a folder's files right behind the folder's name.
        for (const char c : path) m_text += c == '/' ? '\0' : c;
    }

    /// Why the first path that clashes with another does, with that path; or nothing.
    std::optional<std::string> Clash() {
        const auto view = [this](const Span& span) { return std::string_view(m_text).substr(span.offset, span.size); };
        const auto shown = [](std::string_view path) {
            return Replace(std::string(path), std::string_view("\0", 1), "/");
        };
        std::ranges::sort(m_paths, {}, view);
        for (size_t i = 1; i < m_paths.size(); ++i) {
            const std::string_view before = view(m_paths[i - 1]), path = view(m_paths[i]);
            if (path == before || (path.starts_with(before) && path[before.size()] == '\0'))
                return "names a file twice, or as a file and as a folder: " + Log::Excerpt(shown(before));
        }
        // A listed file's download would write over this one or over a folder of it, or this one's download over its
        // note.
        const auto isListed = [&](std::string_view path) {
            return std::ranges::binary_search(m_paths, path, {}, view);
        };
        for (const Span& span : m_paths) {
            const std::string_view path = view(span);
            for (size_t end = path.find('\0');; end = path.find('\0', end + 1)) {
                const std::string_view part = path.substr(0, end);
                if (const std::optional<std::string_view> file = DownloadedAs(part); file && isListed(*file))
                    return "names a file where the download of another keeps its bytes: " + Log::Excerpt(shown(path));
                if (end == std::string_view::npos) break;
            }
        }
        return std::nullopt;
    }

private:
    struct Span {
        size_t offset;
        size_t size;
    };
    std::string m_text;
    std::vector<Span> m_paths;
};

}  // namespace

std::string_view ListedPathFault(std::string_view path) {
    if (!Path::IsContained(path)) return "leaves the module directory";
    if (!Path::IsPlain(path)) return "is no plain relative path";
    // Below one of them as much as in its place: making way for the file would remove it.
    if (IsBookkeepingName(path.substr(0, path.find_first_of("/\\"))))
        return "takes a name that the update keeps for itself";
    return {};
}

bool IsListedCrc(std::string_view crc) {
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return !crc.empty() && crc.size() <= 8 && std::ranges::all_of(crc, isDigit) && (crc == "0" || crc[0] != '0');
}

int64_t FileListSizeLimit() {
    return Settings::GetLimits().maxFileListSize;
}

size_t FileListEntryLimit() {
    return static_cast<size_t>(Settings::GetLimits().maxFileListEntries);
}

FileList ParseFileList(std::string_view text, ExtraFields extraFields) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    FileList files;
    for (const std::string& line : Split(text, '\n'))
        if (std::optional<ResCheckerFileInfo> entry = ParseEntry(line, extraFields)) files.push_back(std::move(*entry));
    return files;
}

bool ForEachLine(const std::string& path, const std::function<void(std::string_view line, bool ended)>& line) {
    try {
        std::optional<FileStream> file = FileStream::TryOpen(path, FileStream::Mode::ReadRegular);
        if (!file) return false;
        const int64_t limit = FileListSizeLimit();
        if (file->Size() > limit) {
            ULog::Log(ULog::_ERROR, "A list is larger than the list limit: " + path);
            return false;
        }
        // Only the line that a block leaves unfinished is copied, so a line costs its length however long it is.
        std::string pending;
        std::vector<uint8_t> block(kReadBlock);
        int64_t total = 0;
        for (size_t count, blocks = 0; (count = file->Read(block)) > 0; ++blocks) {
            // It grew while it was read.
            if ((total += static_cast<int64_t>(count)) > limit) return false;
            std::string_view rest(reinterpret_cast<const char*>(block.data()), count);
            // A read fills the whole block unless the file ends, so the first holds the whole mark.
            if (blocks == 0 && rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
            for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
                if (pending.empty()) {
                    line(rest.substr(0, end), true);
                } else {
                    pending.append(rest.substr(0, end));
                    line(pending, true);
                    pending.clear();
                }
            }
            pending.append(rest);
        }
        if (!pending.empty()) line(pending, false);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

std::optional<FileList> ReadFileList(const std::string& path) {
    FileList files;
    const bool read = ForEachLine(path, [&](std::string_view line, bool) {
        if (std::optional<ResCheckerFileInfo> entry = ParseEntry(line, ExtraFields::SkipLine))
            files.push_back(std::move(*entry));
    });
    return read ? std::optional(std::move(files)) : std::nullopt;
}

std::string FileListFault(const std::string& path, FileListSummary* summary) {
    FileListSummary found;
    ListedPaths paths;
    FileList files;
    std::string fault;
    bool cut = false, empty = true;
    const size_t entryLimit = FileListEntryLimit();
    const bool read = ForEachLine(path, [&](std::string_view line, bool ended) {
        empty = false;
        cut = !ended;
        if (!fault.empty()) return;
        std::optional<std::vector<std::string>> fields = SplitEntry(line, ExtraFields::SkipLine);
        if (!fields) return;
        const std::string& name = (*fields)[0];
        const std::optional<int64_t> size = ListedSizeOf((*fields)[2]);
        if (const std::string_view wrong = ListedPathFault(name); !wrong.empty())
            fault = fmt::format("has an entry that {}: {}", wrong, Log::Excerpt(name));
        else if (!IsListedCrc((*fields)[1]))
            fault = "has an entry whose CRC text is not as a packer writes it: " + Log::Excerpt(name);
        else if (!size)
            fault = "has an entry whose size is not as a packer writes it: " + Log::Excerpt(name);
        else if (++found.entries > entryLimit)
            fault = fmt::format("holds more than {} entries", entryLimit);
        if (!fault.empty()) return;

        found.totalSize = std::min(found.totalSize + *size, kLargestTotal);
        found.pathBytes += static_cast<int64_t>(name.size());
        paths.Add(name);
        files.push_back(EntryOf(std::move(*fields), *size));
    });

    if (summary) *summary = found;
    const auto whole = [&] {
        if (summary) summary->files = std::make_shared<const FileList>(std::move(files));
        return std::string();
    };
    if (!read) return "cannot be read, or is larger than the list limit";
    if (empty) return "is empty";
    if (cut) return "ends inside an entry";
    if (!fault.empty()) return fault;
    if (std::optional<std::string> clash = paths.Clash()) return *clash;
    if (found.entries == 0) return "holds no entry";
    return whole();
}

CrcByPath IndexByPath(const FileList& files) {
    CrcByPath index;
    for (const ResCheckerFileInfo& file : files) index.emplace(file.strFileName, file.strCrc);
    return index;
}

}  // namespace vokri
