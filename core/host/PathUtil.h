#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Small path functions for the game logic.
namespace vokri::PathUtil {

std::string GetSlashPath(std::string_view path);
std::string GetBackslashPath(std::string_view path);
/// The data folder itself, unlike `PlatformAPI::GetAssetDownPath`.
std::string GetAssetDownPath();
/// The full path of the parent, with "/"; nothing for a root.
std::optional<std::string> GetParentFolderPath(std::string_view path);

}  // namespace vokri::PathUtil
