#pragma once

#include <string>

namespace vokri {
struct HttpAppInfo;
}

/// Where the content of a mini game is found. A web or script game is a bundle module; a scene game is a catalog.
namespace vokri::GameBase::MiniGameContent {

/// "MiniGame05"
std::string BundleModule(int id);
/// Makes the bundle module's assets loadable by their paths.
void LoadModule(int id);

/// "brakka"; empty for an id that has no name.
std::string SceneModule(int id);
/// The catalog key of the scene that the game starts with.
std::string SceneKey(int id);
/// A version that the game logic has stored for the module is used once, ahead of the lobby's.
std::string TakeCatalogUrl(const std::string& strBaseUrl, const std::string& module, const std::string& lobbyVersion,
                           const HttpAppInfo& app);

}  // namespace vokri::GameBase::MiniGameContent
