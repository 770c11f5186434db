/*
 * Drives the app's start as a state machine. Creation sets up the process, the first frame arms
 * the machine, and each frame runs at most one step: consent check, host initialisation, services,
 * optional environment panel, content update, script hand-over. Steps that need an answer park in
 * a waiting state, which a callback, a host message or a poll moves on. Static flags outlive the
 * scenes and decide whether an instance runs, reports the start or gives way. Host messages and
 * returns from the background can request a restart, which the next frame carries out.
 */
#include "startup/entry/AppMain.h"

#include <fmt/core.h>

#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/util/CTools.h"
#include "network/socket/GameSocket.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/device/DebugTools.h"
#include "platform/device/Preferences.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/entry/Profile.h"
#include "startup/entry/StartKeys.h"
#include "startup/entry/StartParams.h"
#include "startup/entry/UIStartRoot.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/lobby/TQHttpTrack.h"
#include "startup/screens/UIPLogo.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;
using enum AppMain::START_ST;

namespace {

/// The script event that carries a host message.
constexpr int kNativeMessageEvent = 10001;

// The room types of the sibling game.
constexpr int kFirstQrntRoom = 30000;
constexpr int kLastQrntRoom = 39999;

}  // namespace

void AppMain::Describe(Type<AppMain>& type) {
    type.Base<AppMainBase>()
        .Field("m_bInitHttp", &AppMain::m_bInitHttp)
        .Field("m_strEnterScene", &AppMain::m_strEnterScene)
        .Method("ReStartGameMin", &AppMain::ReStartGameMin);
}

void AppMain::OnCreate() {
    AppMainBase::OnCreate();
    InitConfiguration();
    // The flag outlives restarts, so a start is counted once in a process, even when the mini game
    // takes over below.
    if (!std::exchange(g_bAppStarted, true)) SdkReport::OnAppStart();
    if (NeedStarMinGame()) {
        World::Get().LoadScene("StartUpSceneMin");
        return StandAside();
    }

    InitScreenOrientation();
    // Read before g_bFirstAppMain is cleared below. After a restart the flag is false, so the logo
    // is allowed only with a custom splash.
    const bool bCanUseLogo = !g_bFirstAppMain || AppInfo().bUseCustomSplash;
    if (g_bFirstAppMain) ReportMainStart();
    if (g_bHasAppMain) {
        DestroyMe();
        return StandAside();
    }

    m_state = ST_INIT;
    g_bHasAppMain = true;
    g_bFirstAppMain = false;
    LogStep("InitEnvironment");
    GameSocket::Init();
    m_logHook = Log::Subscribe([](LogKind kind, std::string_view text) { HandleLog(text, kind); });
    InitEnvironment();
    CheckStartAppParam();
    // Needs the game type that CheckStartAppParam may just have changed, so the two cannot swap
    // places.
    InitForGame();
    m_pStartRoot = UIStartRoot::Create(bCanUseLogo);
    if (m_pStartRoot) m_pStartRoot->SetCanHideLogo(false);
}

void AppMain::OnDestroy() {
    AppMainBase::OnDestroy();
    Log::Unsubscribe(m_logHook);
}

// A forced path of 1 or more wins over everything but bHasMiniGame. Otherwise the mini game is due
// only while its started mark is below 1 and bStartMiniGame is set.
bool AppMain::NeedStarMinGame() {
    if (!AppInfo().bHasMiniGame) return false;
    if (Preferences::GetInt(StartKeys::kForceMiniGamePath) >= 1) return true;
    return Preferences::GetInt(StartKeys::kMiniGameStarted) < 1 && AppInfo().bStartMiniGame;
}

void AppMain::ReportMainStart() {
    SdkReport::ReportStartApp(StartType::start_main);
    // A game that an earlier run forced must not start by surprise.
    Preferences::SetInt(StartKeys::kForcedMiniGameId, 0);
    Preferences::SetInt(StartKeys::kForcedUserId, 0);
    Preferences::Save();
}

void AppMain::CheckStartAppParam() {
    const std::optional<StartParams::SubGame> game = StartParams::ReadSubGame();
    if (!game) return;
    if (game->userId) TQHttpTrack::m_iUserID = *game->userId;
    // Makes CheckShowPrivacy skip the consent dialog and InitCrashReport pick another id. A room
    // type of 30500 also changes the game type, after which InitForGame creates no hooks.
    AppInfo().bIsNbSubGame = true;
    if (game->roomType >= kFirstQrntRoom && game->roomType <= kLastQrntRoom)
        AppInfo().iGameType = HttpAppInfo::GAME_QRNT;
}

void AppMain::InitForGame() {
    if (AppInfo().iGameType == HttpAppInfo::GAME_ZEL) m_appMainEvent = std::make_unique<GameZEL::AppMainEevent>();
    if (m_appMainEvent) m_appMainEvent->InitGame(AppInfo().bIsNbSubGame);
}

void AppMain::OnFirstFrame() {
    AppMainBase::OnFirstFrame();
    StartGame();
}

void AppMain::StartGame() {
    LogStep("StartGame");
    if (m_bInitHttp)
        ListenToHost();
    else
        m_bUseNetRes = false;
    if (m_appMainEvent) m_appMainEvent->AddAssetDir(UseNetRes());
    m_state = ST_CHECK_SHOW_PRIVACY;
}

void AppMain::OnFrame() {
    // The exchange clears the request as it reads it. The frame ends with the restart, which
    // destroys this object.
    if (std::exchange(m_bReStartGame, false)) {
        LogStep("Update ReStartGame");
        return ReStartGame();
    }
    switch (m_state) {
        case ST_CHECK_SHOW_PRIVACY:
            Profile("AppMain.Update.ST_CHECK_SHOW_PRIVACY");
            // Set before the call, because CheckShowPrivacy may go straight to RequestPermissions,
            // which sets ST_WAIT_OS_INIT. Set afterwards, this would overwrite that state and the
            // start would hang.
            m_state = ST_WAIT_SHOW_PRIVACY;
            return CheckShowPrivacy("StartApp");
        case ST_WAIT_OS_INIT:
            if (PlatformAPI::IsOsInitFinished()) m_state = ST_START;
            return;
        case ST_START:
            Profile("AppMain.Update.ST_START");
            m_state = ST_SET_ENV;
            return InitServices();
        case ST_SET_ENV: return SetEnv();
        case ST_START_DOWN: return StartDown();
        case ST_WAIT_START_LUA:
            Profile("AppMain.Update.ST_WAIT_START_LUA");
            m_state = ST_NORMAL;
            return StartUpLua();
        case ST_INIT:
        case ST_WAIT_SHOW_PRIVACY:
        case ST_WAIT_SET_ENV:
        case ST_WAIT_START_DOWN:
        case ST_NORMAL: return;
    }
}

void AppMain::InitServices() {
    if (m_bInitHttp) {
        // With consent given, the host may know more about the channel than it did at first.
        AppConfig::ReadAgentInfo(AppInfo());
        TQHttpTrack::OnAppLaunch();
        SdkReport::OnAppInit();
    }
    // Comes after ReadAgentInfo, since the console check and the crash reporter's channel both use
    // the agent id.
    InitDebugConsole([this] { return m_appMainEvent && m_appMainEvent->IsDebugAgent(AppInfo().iAgentID); });
    InitCrashReport();
    InitUiTestSdk();
}

// OnFrame gets here only past the consent check, so the MAC address is not read before it.
void AppMain::InitCrashReport() {
    LogStep("InitCrashReport");
    if (Application::Get().platform == PlatformKind::Android) {
        CrashReporter& reporter = CrashReporter::Get();
        reporter.debugMode = false;
        reporter.Start(Settings::Get(AppInfo().bIsNbSubGame ? "crash_report_sub_game_id" : "crash_report_id"));
        reporter.handlesExceptions = true;
        reporter.channel = std::to_string(AppInfo().iAgentID);
        reporter.version.clear();
        reporter.user = PlatformAPI::GetMacAddress();
        reporter.delaySeconds = 0;
    }
    LogStep("InitCrashReport ok");
}

// ShowEnvConfig tells whether the panel opened. If it did, its closing sets ST_START_DOWN; if not,
// or if no panel is needed, the next frame goes on to StartDown.
void AppMain::SetEnv() {
    const bool isOpen =
        m_bInitHttp && NeedShowEvnConfig() && ShowEnvConfig(m_pStartRoot, [this] { m_state = ST_START_DOWN; });
    m_state = isOpen ? ST_WAIT_SET_ENV : ST_START_DOWN;
}

void AppMain::StartDown() {
    if (!UseNetRes()) return OnContentReady();
    Profile("AppMain.Update.ST_START_DOWN");
    // Set before StartUp, so that a callback which runs during that call keeps the
    // ST_WAIT_START_LUA it sets.
    m_state = ST_WAIT_START_DOWN;
    if (!m_pStartRoot) return;
    m_pStartRoot->StartUp(true, [self = Ref(this)] {
        Profile("AppMain.Update.ST_WAIT_START_DOWN");
        if (self) self->OnContentReady();
    });
}

void AppMain::OnContentReady() {
    m_state = ST_WAIT_START_LUA;
    if (m_appMainEvent) m_appMainEvent->OnUiStartUpOk(UseBundle());
}

void AppMain::StartUpLua() {
    Profile("AppMain.StartUpLua");
    // RestartThrough clears the flag, so the hand-over can happen again after a restart.
    if (g_bStartLua) return;
    if (m_appMainEvent) m_appMainEvent->StartUpLua(*this, m_strEnterScene);
    if (m_pStartRoot) Destroy(m_pStartRoot->Object(), 0.2f);
    m_pStartRoot = nullptr;
    g_bStartLua = true;
}

void AppMain::OnAppPause(bool paused) {
    if (IsInert()) return;
    ULog::Log(ULog::_DEBUG, paused ? "AppMain 进入后台" : "AppMain 进入前台");
    if (paused) {
        m_iEnterBackTime = CTools::GetTimeStamp();
        return;
    }
    // Before the hand-over, without a recorded move to the background or without an initialised
    // lobby, a return does not restart. With a limit of 600, a stay of 600 does not restart
    // either, but 601 does.
    if (!g_bStartLua || m_iEnterBackTime < 1 || !TQHttpLogicLayer::GetInstance()->HasInit()) return;
    if (CTools::GetTimeStamp() - m_iEnterBackTime > AppInfo().iEnterBackRestartTime) m_bReStartGame = true;
}

void AppMain::HandleSdkNativeEvent(const std::string& strMsg) {
    if (IsInert()) return;
    LogStep(fmt::format("HandleSdkCallBack strMsg = {}", Loggable(strMsg)));
    if (g_bStartLua && strMsg == "nb_enter_vokri_req") {
        LogStep("HandleSdkCallBack nb_enter_vokri_req");
        m_bReStartGame = true;
    } else if (Contains(strMsg, "WebViewClose") || !HandleStartUpMessage(strMsg, "AppMain.HandleSdkNativeEvent")) {
        // Reached by messages that mention WebViewClose, which skip the start-up handler, and by
        // those for which it returns false.
        SendCommeEvent(kNativeMessageEvent, strMsg);
    }
}

void AppMain::HandleLog(std::string_view logString, LogKind kind) {
    const int level = kind == LogKind::Info ? ULog::_DEBUG : kind == LogKind::Warning ? ULog::_WARNING : ULog::_ERROR;
    ULog::AddLogToCache(level, logString);
}

void AppMain::ReStartGame() {
    if (IsInert()) return;
    LogStep("ReStartGame");
    InitScreenOrientation();
    UIPLogo::g_NeedLogo = true;
    Restart("RestartScene");
}

void AppMain::ReStartGameMin() {
    if (IsInert()) return;
    LogStep("ReStartGameMin");
    Restart("RestartSceneMin");
}

void AppMain::Restart(std::string restartScene) {
    // Cleared before the scene loads, or the next AppMain would take this one for a live rival and
    // destroy itself.
    g_bHasAppMain = false;
    GameSocket::CleanAll();
    RestartThrough(std::move(restartScene));
}

}  // namespace vokri::GameBase
