#include "core/files/IOHelper.h"

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"
#include "platform/io/Http.h"
#include "platform/io/WebRequest.h"

namespace vokri::IOHelper {

using namespace engine;

namespace {

void LogDirectoryError(std::string_view message) {
    Log::Error(fmt::format("CopyDirectory Error: {}", message));
}

bool SourceExists(const std::string& path) {
    if (File::Exists(path)) return true;
    Log::Warning("OrignFile No Exist :" + path);
    return false;
}

}  // namespace

void CreateDirectory(const std::string& fullPath) {
    if (!Contains(fullPath, "/")) return;
    try {
        Folder::Create(fullPath);
    } catch (const IoError& error) {
        LogDirectoryError(error.what());
    }
}

void DeleteDirectory(const std::string& path) {
    if (!Folder::Exists(path)) return Log::Warning("DeleteDirectory: path not existed: " + path);
    try {
        Folder::Remove(path);
    } catch (const IoError&) {
        // Callers clear space as far as they can and check the files they need afterwards.
    }
}

void CopyDirectory(const std::string& sourPath, const std::string& destPath) {
    CreateDirectory(destPath);
    if (!Folder::Exists(sourPath)) return LogDirectoryError("cannot find the folder " + sourPath);
    try {
        // Listed before anything is copied, so that a copy into the source itself ends.
        const std::vector<std::string> files = Folder::Files(sourPath, Folder::Depth::All);
        for (const std::string& folder : Folder::Folders(sourPath, Folder::Depth::All))
            Folder::Create(Path::Join(destPath, folder));
        for (const std::string& file : files) File::Copy(Path::Join(sourPath, file), Path::Join(destPath, file));
    } catch (const IoError& error) {
        LogDirectoryError(error.what());
    }
}

bool Exists(const std::string& path) {
    return File::Exists(path);
}

int64_t GetFileLength(const std::string& path) {
    return File::Size(path).value_or(0);
}

std::string GetFileExtension(std::string_view path) {
    return Path::Extension(path);
}

std::string GetPostfixStr(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == path.npos) throw std::invalid_argument(fmt::format("the path \"{}\" has no '.'", path));
    return std::string(path.substr(dot));
}

void CreateFile(const std::string& path) {
    File::Write(path, "");
}

void FileCopy(const std::string& oldFile, const std::string& newFile) {
    if (SourceExists(oldFile)) File::Copy(oldFile, newFile);
}

void FileMove(const std::string& oldFile, const std::string& newFile) {
    if (SourceExists(oldFile)) File::Move(oldFile, newFile);
}

void FileDel(const std::string& path) {
    if (File::Exists(path)) File::Remove(path);
}

void WriteFile(const std::string& path, std::string_view value, bool append) {
    if (append && GetFileLength(path) > 0)
        File::Append(path, fmt::format("{}\n", value));
    else
        File::Write(path, fmt::format("{}{}\n", kUtf8Mark, value));
}

void WriteFileReset(const std::string& path, std::string_view value) {
    WriteFile(path, value, false);
}

void WriteFileDefault(const std::string& path, std::string_view value) {
    WriteFile(path, value, true);
}

void FileAdd(const std::string& path, std::string_view value) {
    File::Append(path, value);
}

void WriteAllBytes(const std::string& path, ByteView bytes) {
    File::Write(path, bytes);
}

std::optional<Bytes> ReadAllBytes(const std::string& path) {
    if (!File::Exists(path)) return std::nullopt;
    return File::Read(path);
}

std::optional<std::string> ReadFile(const std::string& path) {
    if (!File::Exists(path)) return std::nullopt;
    return DecodeText(File::Read(path));
}

std::optional<Bytes> ReadBytesInStream(const std::string& path) {
    const WebRequest request = Contains(path, "://") ? WebRequest::GetBlocking(path, HttpRequest::kDefaultMaxBodySize)
                                                     : WebRequest::ReadPackagedBlocking(path);
    if (!request.Succeeded()) return std::nullopt;
    return request.Data();
}

std::string ReadTxtInStream(const std::string& path) {
    return DecodeUtf8(ReadBytesInStream(path).value_or(Bytes()));
}

std::string GetFileCRC(const std::string& filePath) {
    std::optional<FileStream> file = FileStream::TryOpen(filePath, FileStream::Mode::ReadRegular);
    if (!file) return {};
    // Servers compare this as text, so it has no leading zeros.
    return fmt::format("{:x}", *Crc32OfRest(*file));  // with no bound there is always a sum
}

}  // namespace vokri::IOHelper
