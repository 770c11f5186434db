#pragma once

// A module's file lists hold one file a line: its path below the module directory, its CRC text and its size,
// separated by tabs.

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
    int iSize = 0;  ///< 0 when the list's text is no 32-bit number.
};

using FileList = std::vector<ResCheckerFileInfo>;
using CrcByPath = std::unordered_map<std::string, std::string>;

enum class ExtraFields { SkipLine, Allow };

/// Skips lines with another number of fields. A path that would leave the module directory is logged and skipped.
FileList ParseFileList(std::string_view text, ExtraFields extraFields = ExtraFields::SkipLine);

/// False for a text that has lines but not one entry, such as the page with which a captive portal answers.
bool IsFileList(std::string_view text);

/// Of a path that is listed twice, the first line counts.
CrcByPath IndexByPath(const FileList& files);

}  // namespace vokri
