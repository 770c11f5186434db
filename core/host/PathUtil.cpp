#include "core/host/PathUtil.h"

#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"

namespace vokri::PathUtil {

using namespace engine;

std::string GetSlashPath(std::string_view path) {
    return Replace(path, "\\", "/");
}

std::string GetBackslashPath(std::string_view path) {
    return Replace(path, "/", "\\");
}

std::string GetAssetDownPath() {
    return Application::Get().dataFolder;
}

std::optional<std::string> GetParentFolderPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string full = Path::Absolute(GetSlashPath(path));
    while (full.ends_with('/')) full.pop_back();
    if (full.empty()) return std::nullopt;
    const std::string parent = Path::Parent(full);
    return parent.empty() ? "/" : parent;
}

}  // namespace vokri::PathUtil
