/*
 * Names the main game's local files, registers its asset directories and, once the content is
 * ready, loads its bundle modules. The flag that `InitGame` keeps decides there whether "BossGame"
 * is loaded too.
 */
#include "startup/entry/AppMainEevent.h"

#include "core/content/ABResources.h"
#include "core/content/AssetUtilU5.h"
#include "core/host/PlatformAPI.h"

namespace vokri::GameZEL {

void AppMainEevent::InitGame(bool bIsNbSubGame) {
    m_bIsNbSubGame = bIsNbSubGame;
    PlatformAPI::g_strLocalFileDir = "vokridat";
    PlatformAPI::g_strPlayerPrefsFile = bIsNbSubGame ? "qozelinfo.ini" : "vokridat.ini";
}

void AppMainEevent::AddAssetDir(bool) {
    for (const std::string module : {"MainGame", "BossGame"}) {
        AssetUtilU5::AddResourceDirKey(module);
        AssetUtilU5::AddAtlasDirKey(module + "/Atlas");
    }
}

void AppMainEevent::OnUiStartUpOk(bool bUseNetRes) {
    // Without bundles there is no module to load, and the directories from `AddAssetDir` are
    // enough.
    if (!bUseNetRes) return;
    AssetUtilU5::AddBundleDirKey("MainGame");
    ABResources::Instance()->LoadModule("MainGame");
    if (m_bIsNbSubGame) ABResources::Instance()->LoadModule("BossGame");
}

}  // namespace vokri::GameZEL
