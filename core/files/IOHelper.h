#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Bytes.h"

/// Files and directories for the content loader, the updater and the start screens. They keep no state.
/// Unless it says otherwise, a function that cannot read or write throws `IoError`.
namespace vokri::IOHelper {

/// Creates the missing levels of a path with at least one "/"; a single relative name is not created. Logs a failure.
void CreateDirectory(const std::string& fullPath);
/// Warns about a missing directory and stops silently at a failure. Links are removed, never followed.
void DeleteDirectory(const std::string& path);
/// Replaces files that exist. Logs a failure and stops; what was copied stays.
void CopyDirectory(const std::string& sourPath, const std::string& destPath);

/// False for a directory.
bool Exists(const std::string& path);
/// 0 for a missing file.
int64_t GetFileLength(const std::string& path);
/// The extension of the last component, with its ".", or empty.
std::string GetFileExtension(std::string_view path);
/// From the last "." of the whole path on. Throws `std::invalid_argument` when there is none.
std::string GetPostfixStr(std::string_view path);

/// Creates the file or empties it.
void CreateFile(const std::string& path);
// Both replace the target, and only warn about a missing source. A file moved onto itself stays as it is.
void FileCopy(const std::string& oldFile, const std::string& newFile);
void FileMove(const std::string& oldFile, const std::string& newFile);
void FileDel(const std::string& path);

/// Writes `value` and a line feed. A file that starts with this write starts with a UTF-8 byte-order mark.
void WriteFile(const std::string& path, std::string_view value, bool append);
void WriteFileReset(const std::string& path, std::string_view value);
void WriteFileDefault(const std::string& path, std::string_view value);
/// Appends `value` as it is.
void FileAdd(const std::string& path, std::string_view value);
void WriteAllBytes(const std::string& path, ByteView bytes);

// Both give nothing for a missing file.
std::optional<Bytes> ReadAllBytes(const std::string& path);
/// Decodes as the byte-order mark says, else as UTF-8, and drops the mark.
std::optional<std::string> ReadFile(const std::string& path);

/// Reads a file of the app's package, by a path inside its folder, or an HTTP or HTTPS URL, and blocks until it is
/// done. Nothing for any failure, an HTTP error status and a path outside the package included.
std::optional<Bytes> ReadBytesInStream(const std::string& path);
/// Empty for a failure. A byte-order mark stays in the text.
std::string ReadTxtInStream(const std::string& path);

/// The CRC-32 in lower-case hexadecimal without leading zeros, read in chunks; empty for a missing file. The files it
/// checks are downloads in the data folder, so it reads only a regular file, opened as `FileStream::Mode::ReadRegular`:
/// a link, a device, a pipe or a folder under the name throws `IoError` at once. Any thread may call it, and others may
/// read, write and delete the file meanwhile.
std::string GetFileCRC(const std::string& filePath);

}  // namespace vokri::IOHelper
