/*
 * Runs the mini-game start as a state machine that takes at most one step in each `OnFrame`. While
 * it waits for consent, for the environment panel or for the start UI's choice, `OnFrame` does
 * nothing, and a callback moves the state on. The choice arrives in `OnMinGameReady` and is kept
 * in `m_zelMinGameRes`, because the game starts from it in a later `OnFrame`, after the start UI
 * has been let go. A choice that cannot be started leads to `ReStartGame`.
 */
#include "startup/entry/AppMainMin.h"

#include <fmt/core.h>

#include "core/diagnostics/DefineUtil.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/entry/MiniGameContent.h"
#include "startup/entry/StartKeys.h"
#include "startup/entry/UIStartRootMin.h"
#include "startup/hotupdate/AddressableUtil.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/UIPCertification.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;
using namespace Games_Logic::Addressable::Runtime;
using enum AppMainMin::START_ST;

namespace {

constexpr std::string_view kWebViewMessage = "nativeXFiveWebViewEvent";
// Counted in UTF-16 units. A shorter address, an empty one included, means that the game has no
// web page and starts as a script.
constexpr size_t kShortestWebUrl = 6;

void RememberPlayed(const ZelMinGameResMsg& game) {
    Preferences::SetInt("key_zel_played_mingame_id", game.iMiniGameId);
    Preferences::SetString("key_zel_played_mingame_h5url", game.strH5MinGameUrl);
    Preferences::SetInt("key_zel_played_mingame_landscape", game.iLandscape);
    Preferences::Save();
}

// A script game is marked as it starts, a web game only when its end leads to `ReStartGame`.
void MarkMiniGameStarted() {
    Preferences::SetInt(StartKeys::kMiniGameStarted, 1);
    Preferences::Save();
}

/// A scene game reads these from the preferences when it starts.
void StoreSceneGameParams(const ZelMinGameResMsg& game, const HttpAppInfo& app) {
    const Json params = Json::Object{{"userId", Preferences::GetInt(StartKeys::kForcedUserId)},
                                     {"userToken", Preferences::GetString(StartKeys::kForcedUserToken)},
                                     {"strRealName", StoredIdentity::RealName()},
                                     {"strIdCard", StoredIdentity::IdCard()},
                                     {"strAppSection", app.strAppSection},
                                     {"iCsVersionNum", app.iCodeVersion},
                                     {"bIsDirected", game.bDirected}};
    // Characters outside ASCII, as a real name may hold, are stored as JSON escapes.
    Preferences::SetString("key_start_bomb_game_param", params.Dump(/*asciiOnly=*/true));
    Preferences::Save();
}

}  // namespace

void AppMainMin::OnCreate() {
    AppMainBase::OnCreate();
    AssetUtilU5::AddAtlasDirKey("MainGame/Atlas");
    InitConfiguration();
    // The flag is read and cleared in one go, so that a restart, which creates this component
    // anew, does not report another app start.
    const bool isFirst = std::exchange(g_bFirstAppMainMin, false);
    if (isFirst) SdkReport::ReportStartApp(StartType::start_mini);

    // The member begins as `ST_WAIT_OS_INIT`, from which the sequence would go on without the
    // consent step.
    m_state = ST_INIT;
    InitEnvironment();
    m_pStartRoot = UIStartRootMin::Create(!isFirst || AppInfo().bUseCustomSplash);
    if (m_pStartRoot) m_pStartRoot->SetCanHideLogo(false);
}

void AppMainMin::OnFirstFrame() {
    AppMainBase::OnFirstFrame();
    LogStep("StartGame");
    m_state = ST_CHECK_SHOW_PRIVACY;
    ListenToHost();
}

void AppMainMin::OnFrame() {
    switch (m_state) {
        // The state moves on before the call. If no consent is needed, `CheckShowPrivacy` can get
        // as far as `WaitForOsInit` before it returns, and a waiting state set afterwards would
        // overwrite that and stop the start for good.
        case ST_CHECK_SHOW_PRIVACY: m_state = ST_WAIT_SHOW_PRIVACY; return CheckShowPrivacy("StartAppMin");
        case ST_WAIT_OS_INIT:
            if (PlatformAPI::IsOsInitFinished()) m_state = ST_START;
            return;
        case ST_START:
            m_state = ST_SET_ENV;
            SdkReport::OnAppInit();
            InitDebugConsole();
            return InitUiTestSdk();
        case ST_SET_ENV: return SetEnv();
        case ST_START_MIN_GAME: return StartMinGame();
        case ST_WAIT_START_LUA: LeaveStartUi(); return StartUpLua();
        case ST_WAIT_START_H5: LeaveStartUi(); return StartUpH5();
        case ST_WAIT_START_CS: LeaveStartUi(); return StartUpCs();
        case ST_INIT:
        case ST_WAIT_SHOW_PRIVACY:
        case ST_WAIT_SET_ENV:
        case ST_WAIT_MIN_GAME:
        case ST_NORMAL: return;
    }
}

void AppMainMin::SetEnv() {
    // The delegate may capture `this`, as it is called only while this component lives. It has to
    // run after `ShowEnvConfig` has returned, or the next line would put the waiting state over
    // its own.
    const bool isOpen = NeedShowEvnConfig() && ShowEnvConfig(m_pStartRoot, [this] { m_state = ST_START_MIN_GAME; });
    m_state = isOpen ? ST_WAIT_SET_ENV : ST_START_MIN_GAME;
}

void AppMainMin::StartMinGame() {
    // Set ahead of `StartUp`, so that an answer given during that call is not overwritten.
    m_state = ST_WAIT_MIN_GAME;
    if (!m_pStartRoot) return;
    m_pStartRoot->StartUp(UseNetRes(), UseBundle(), BindWeak(this, &AppMainMin::OnMinGameReady));
}

void AppMainMin::OnMinGameReady(const ZelMinGameResMsg& game) {
    m_zelMinGameRes = game;
    const int id = game.iMiniGameId;
    // A valid game is remembered even if `iStartShow` then keeps it from starting.
    if (MiniGameIdConf::IsValid(id)) RememberPlayed(game);
    ULog::Log(ULog::_DEBUG, fmt::format("{} StartUp CallBack iMiniGameId={},iStartShow={}", TAG, id, game.iStartShow));

    const bool isToStart = game.iStartShow >= 1;
    if (isToStart && MiniGameIdConf::IsMiniGame(id)) {
        // With `iStartShow` 1 and a mini-game id, an address of 6 units leads to
        // `ST_WAIT_START_H5`, and one of 5 to `ST_WAIT_START_LUA`.
        const bool isWebPage = Utf16Length(game.strH5MinGameUrl) >= kShortestWebUrl;
        m_state = isWebPage ? ST_WAIT_START_H5 : ST_WAIT_START_LUA;
        // The module is requested here, ahead of the `OnFrame` that starts the script.
        if (!isWebPage && UseBundle()) MiniGameContent::LoadModule(id);
    } else if (isToStart && MiniGameIdConf::IsBrakkCs(id)) {
        m_state = ST_WAIT_START_CS;
    } else {
        m_state = ST_NORMAL;
        ReStartGame();
    }
}

// Called before each of the three starts. `ST_NORMAL` makes sure that the start runs once and that
// `OnFrame` rests from then on.
void AppMainMin::LeaveStartUi() {
    if (m_pStartRoot) Destroy(m_pStartRoot->Object());
    m_pStartRoot = nullptr;
    m_state = ST_NORMAL;
}

void AppMainMin::StartUpLua() {
    if (g_bStartLua) return;
    ULog::Log(ULog::_DEBUG, "AppMainMin.StartUpLua", "FFFF00");
    BindLuaScript("Mini_AppMain.lua");
    // An enabled `HandOverGate` activates its target when it next sees this flag.
    g_bStartLua = true;
    MarkMiniGameStarted();
}

void AppMainMin::StartUpH5() {
    const ZelMinGameResMsg& game = m_zelMinGameRes;
    // The pages expect the JSON as it is, not URL-encoded.
    const std::string awards = Preferences::GetString(StartKeys::kAwardJson + std::to_string(game.iMiniGameId));
    // The address must not have a query of its own, since "?data=" is appended as it stands.
    PlatformAPI::OpenWebViewH5(game.strH5MinGameUrl + "?data=" + awards, game.iLandscape == 1);
}

void AppMainMin::StartUpCs() {
    // Stored before the scene is loaded, because the game reads them as it starts.
    StoreSceneGameParams(m_zelMinGameRes, AppInfo());
    if (m_zelMinGameRes.iLandscape == 0 && !DefineUtil::BUILD_EDITOR) {
        constexpr std::string_view kPortrait = "1";
        Screen::SetOrientation(ScreenOrientation::Portrait);
        // With no rotation allowed, the screen stays in portrait however the device is held.
        Screen::AllowedRotations() = {false, false, false, false};
        TellHostOrientation(kPortrait);
    }
    AddressableUtil::LoadSceneAsync(MiniGameContent::SceneKey(m_zelMinGameRes.iMiniGameId), nullptr);
}

void AppMainMin::HandleSdkNativeEvent(const std::string& strMsg) {
    if (IsInert() || HandleStartUpMessage(strMsg, "AppMainMin:HandleSdkNativeEvent")) return;
    const std::vector<std::string> fields = Split(strMsg, '|');
    // The count is checked before the fields are used. "nativeXFiveWebViewEvent|OnWebFinished|0"
    // has the three it needs, and restarts into the main game.
    if (fields[0] == kWebViewMessage && HasFields(fields, 3, kWebViewMessage))
        OnNativeXFiveWebViewEvent(fields[1], fields[2]);
}

void AppMainMin::OnNativeXFiveWebViewEvent(std::string_view strEvent, std::string_view strData) {
    ULog::Log(ULog::_DEBUG, fmt::format("OnNativeXFiveWebViewEvent strEvent={}& strData={}", strEvent, strData));
    if (strEvent == "OnWebFinished") ReStartGame();
}

void AppMainMin::ReStartGame() {
    if (IsInert()) return;
    LogStep("ReStartGame-- ");
    // Takes back the portrait orientation that a scene game may have set.
    InitScreenOrientation();
    // Has to be stored before the restart, which would otherwise find the mini game still due.
    MarkMiniGameStarted();
    RestartThrough("RestartScene");
}

}  // namespace vokri::GameBase
