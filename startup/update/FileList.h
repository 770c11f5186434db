#pragma once

// A module's file lists hold one file a line: its path below the module directory, its CRC text and its size,
// separated by tabs. Every line ends in a line feed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vokri {

inline constexpr std::string_view kFileListName = "files.dat";
/// The files that the difference pack holds.
inline constexpr std::string_view kDifferenceListName = "files_dif.dat";
/// Only paths: those that a module which is installed in part needs at first.
inline constexpr std::string_view kInitialListName = "first_files.dat";

/// One line of a file list.
struct ResCheckerFileInfo {
    std::string strFileName;
    std::string strCrc;
    int iSize = 0;  ///< 0 for a size beyond 32 bits.
    /// The size read as a 64-bit number: the most that a download or a pack may write of the file.
    int64_t listedSize = 0;
};

using FileList = std::vector<ResCheckerFileInfo>;
using CrcByPath = std::unordered_map<std::string, std::string>;

enum class ExtraFields { SkipLine, Allow };

/// The largest list that is downloaded or read, from the setting "max_file_list_size"; no real module comes near it.
int64_t FileListSizeLimit();
/// The most entries a downloaded list may hold, from the setting "max_file_list_entries"; as far beyond real modules.
size_t FileListEntryLimit();

/// Why a listed path is not one that a packer writes, or "" when it is: a `Path::IsPlain` path whose first name is
/// none of the names that the update keeps for itself.
std::string_view ListedPathFault(std::string_view path);
/// Whether a listed CRC text is as a packer writes it, which is also how the check compares it: one to eight
/// lower-case hexadecimal digits without a leading zero, so "0" for a CRC of 0.
bool IsListedCrc(std::string_view crc);

/// Skips lines with another number of fields. A path that would leave the module directory is logged and skipped; a
/// size that no packer writes counts as 0.
FileList ParseFileList(std::string_view text, ExtraFields extraFields = ExtraFields::SkipLine);

/// Reads a list file as a stream, as `ParseFileList` reads a text. Nothing when it is missing, unreadable or larger
/// than the limit.
std::optional<FileList> ReadFileList(const std::string& path);

/// Calls `line` with each line of a regular file of at most the list limit, without its line end; `ended` is false for
/// a last line that has no line feed. False when the file is missing, unreadable, too large, or no regular file (a
/// link, a device or a pipe), which is never read.
bool ForEachLine(const std::string& path, const std::function<void(std::string_view line, bool ended)>& line);

/// What a downloaded list says of the module as a whole.
struct FileListSummary {
    size_t entries = 0;
    int64_t totalSize = 0;  ///< Of the listed files.
    int64_t pathBytes = 0;  ///< Of their paths.
    /// The entries of a whole list, read once and shared by all that use them in a run.
    std::shared_ptr<const FileList> files;
};

/// Reads a downloaded "files.dat" as a stream, and says why it is not a whole list: empty, cut inside an entry, with an
/// entry whose path, CRC text or size (decimal digits, at most 1 TiB) no packer writes, naming a file twice, as a file
/// and as a folder, or below where the download of another keeps its bytes, with more entries than the limit, or
/// without a single entry (a page with which a portal answered, say). "" for a whole list; one cut
/// exactly at a line end cannot be told from one.
std::string FileListFault(const std::string& path, FileListSummary* summary = nullptr);

/// Of a path that is listed twice, the first line counts.
CrcByPath IndexByPath(const FileList& files);

}  // namespace vokri
