/*
 * Derives the names and paths of a mini game's content from its id, and builds the address of its
 * catalog.
 */
#include "startup/entry/MiniGameContent.h"

#include <fmt/core.h>

#include "core/content/ABResources.h"
#include "core/content/AssetUtilU5.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "startup/lobby/HttpAppInfo.h"
#include "startup/lobby/MiniGame.h"

namespace vokri::GameBase::MiniGameContent {

using namespace engine;

std::string BundleModule(int id) {
    return fmt::format("MiniGame{:02}", id);
}

void LoadModule(int id) {
    AssetUtilU5::AddBundleDirKey(BundleModule(id));
    ABResources::Instance()->LoadModule(BundleModule(id));
}

std::string SceneModule(int id) {
    return ToLower(MiniGameIdConf::NameOf(id));
}

std::string SceneKey(int id) {
    // The path keeps the capitals of the name, which `SceneModule` lowers.
    return fmt::format("Assets/Resources_AssetBundle/{0}/Scenes/{0}Startup.scene", MiniGameIdConf::NameOf(id));
}

std::string TakeCatalogUrl(const std::string& strBaseUrl, const std::string& module, const std::string& lobbyVersion,
                           const HttpAppInfo& app) {
    const std::string key = module + "_catalog_ver";
    std::string version = Preferences::GetString(key);
    // Cleared and saved before the address is used, so a stored version gets one attempt even if
    // its catalog fails to load. With "1.3" stored and "1.2" from the lobby, this call uses 1.3
    // and the next 1.2; with neither it is 1.0.
    Preferences::SetString(key, "");
    Preferences::Save();
    if (version.empty()) version = lobbyVersion.empty() ? "1.0" : lobbyVersion;

    std::string url =
        fmt::format("{}/catalog_{}_{}.json", strBaseUrl, app.strResSection == "test" ? "test" : "release", version);
    if (app.bNeedResGlobalRid) url += fmt::format("?{}", app.iResGlobalRid);
    return url;
}

}  // namespace vokri::GameBase::MiniGameContent
