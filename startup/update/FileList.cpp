#include "startup/update/FileList.h"

#include <algorithm>

#include "core/log/ULog.h"
#include "platform/base/Number.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

namespace {

constexpr int64_t kDefaultListLimit = int64_t(64) << 20;
constexpr size_t kReadBlock = 64 << 10;
// Far beyond any real file, and small enough that no sum of them overflows.
constexpr int64_t kLargestFile = int64_t(1) << 40;
constexpr int64_t kLargestTotal = int64_t(1) << 52;

/// The fields of an entry; a carriage return ends up behind the size, where the number parser takes it as white space.
std::optional<std::vector<std::string>> SplitEntry(std::string_view line, ExtraFields extraFields) {
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 3 || (fields.size() > 3 && extraFields == ExtraFields::SkipLine)) return std::nullopt;
    return fields;
}

std::optional<ResCheckerFileInfo> ParseEntry(std::string_view line, ExtraFields extraFields) {
    std::optional<std::vector<std::string>> split = SplitEntry(line, extraFields);
    if (!split) return std::nullopt;
    std::vector<std::string>& fields = *split;
    if (!Path::IsContained(fields[0])) {
        ULog::Log(ULog::_ERROR, "ParseFileList ignores a path outside the module directory: " + fields[0]);
        return std::nullopt;
    }
    return ResCheckerFileInfo{std::move(fields[0]), std::move(fields[1]), TryParse<int>(fields[2]).value_or(0)};
}

}  // namespace

int64_t FileListSizeLimit() {
    const std::optional<int64_t> limit = TryParse<int64_t>(Settings::Get("max_file_list_size"));
    return limit > 0 ? *limit : kDefaultListLimit;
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
        FileStream file(path, FileStream::Mode::Read);
        if (file.Size() > FileListSizeLimit()) {
            ULog::Log(ULog::_ERROR, "A list is larger than the list limit: " + path);
            return false;
        }
        std::string pending;
        std::vector<uint8_t> block(kReadBlock);
        for (size_t count, blocks = 0; (count = file.Read(block)) > 0; ++blocks) {
            pending.append(reinterpret_cast<const char*>(block.data()), count);
            std::string_view rest = pending;
            // A read fills the whole block unless the file ends, so the first holds the whole mark.
            if (blocks == 0 && rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
            for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
                line(rest.substr(0, end), true);
            pending = std::string(rest);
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
    // Hashes hold a list of tiny lines in little memory; two paths that share one are as good as never seen.
    std::vector<size_t> paths;
    bool cut = false, empty = true;
    const bool read = ForEachLine(path, [&](std::string_view line, bool ended) {
        empty = false;
        cut = !ended;
        std::optional<std::vector<std::string>> fields = SplitEntry(line, ExtraFields::SkipLine);
        if (!fields || !Path::IsContained((*fields)[0]) || (*fields)[1].empty()) return;
        ++found.entries;
        // Wider than an entry's size, so that a file beyond 2 GiB still counts as what it is.
        const int64_t size = std::clamp<int64_t>(TryParse<int64_t>((*fields)[2]).value_or(0), 0, kLargestFile);
        found.totalSize = std::min(found.totalSize + size, kLargestTotal);
        found.pathBytes += static_cast<int64_t>((*fields)[0].size());
        paths.push_back(std::hash<std::string>()((*fields)[0]));
    });
    std::ranges::sort(paths);

    if (summary) *summary = found;
    if (!read) return "cannot be read, or is larger than the list limit";
    if (empty) return "is empty";
    if (cut) return "ends inside an entry";
    if (std::ranges::adjacent_find(paths) != paths.end()) return "names a file twice";
    if (found.entries == 0) return "holds no entry";
    return {};
}

CrcByPath IndexByPath(const FileList& files) {
    CrcByPath index;
    for (const ResCheckerFileInfo& file : files) index.emplace(file.strFileName, file.strCrc);
    return index;
}

}  // namespace vokri
