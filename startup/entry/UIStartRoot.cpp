#include "startup/entry/UIStartRoot.h"

#include <fmt/core.h>

#include "core/config/MyPlayerPrefs.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/io/WebRequest.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/entry/Profile.h"
#include "startup/entry/StartParams.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/lobby/TQHttpTrack.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPCertificationLogic.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/update/AutoNetResTool.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;
using enum UIStartRootBase::START_UP_ST;

namespace {

/// A download of more bytes than this leaves time to read the version info.
constexpr int kLargeDownload = 10 * 1024 * 1024;
constexpr size_t kShortestVersionInfo = 10;
/// A few lines for the loading screen.
constexpr size_t kLongestVersionInfo = 8192;

std::string VersionInfoUrl(const HttpAppInfo& app) {
    std::string url = app.strVokriMainResUrl + (app.bIsNbSubGame ? "/versioninfo_nb.txt" : "/versioninfo.txt");
    if (app.bNeedResGlobalRid) url += fmt::format("?rid={}", app.iResGlobalRid);
    return url;
}

}  // namespace

void UIStartRoot::OnCreate() {
    UIStartRootBase::OnCreate();
    m_pCheckVersion = OpenScreen<UIPCheckVersion>("UIPCheckVersion", GetTransform());
    if (m_pCheckVersion) m_pCheckVersion->SetUIStartUpLoading(m_pStartLoading);
    SdkReport::ReportLoadingStart(LoadingType::loading_init_game);
}

void UIStartRoot::StartUp(bool bUseNetRes, OnStartOkDelegate funcOnStartUpOk) {
    SdkReport::ReportLoadingEnd(LoadingType::loading_init_game, 0);
    m_bHasShowVersionInfo = false;
    m_funcOnStartUpOk = std::move(funcOnStartUpOk);
    m_state = bUseNetRes ? ST_START : ST_ENTER_GAME;
}

void UIStartRoot::AskLobby() {
    Profile("UIStartRoot.Update.ST_START");
    PlatformAPI::SdkCommand("zel_start_up_state");
    // An app that cannot check its version must not pass as up to date.
    if (!m_pCheckVersion) return OnVersionChecked(UIPCheckVersion::CHECK_RESULT::RT_NET_ERROR);
    m_pCheckVersion->StartUp(BindWeak(this, &UIStartRoot::OnVersionChecked));
}

void UIStartRoot::OnVersionChecked(UIPCheckVersion::CHECK_RESULT result) {
    using enum UIPCheckVersion::CHECK_RESULT;
    switch (result) {
        case RT_OK: m_state = NeedCertification() ? ST_WAIT_LOGO_CERTIFICATION : ST_RES_DOWN; return;
        case RT_DOWN_ERROR: return ShowFatal("下载最新版本失败,请重新启动游戏");
        case RT_NET_ERROR: return ShowFatal("网络连接失败,请检查您的网络并重新启动游戏");
        default: return OnBtnMsgOkQuitGame();
    }
}

bool UIStartRoot::NeedCertification() {
    if (IsCertifiedElsewhere() || Preferences::GetInt("kz_need_skip_pre_cert") > 0) return false;
    if (StoredIdentity::CertificationCount() >= 1 && StoredIdentity::IsComplete()) return false;
    const bool hasLogin = Utf16Length(MyPlayerPrefs::GetString("key_str_login_1")) > 5;
    return !hasLogin;
}

void UIStartRoot::StartCertificationLogic() {
    m_pCertificationLogic = OpenScreen<UIPCertificationLogic>("UIPCertificationLogic", GetTransform());
    if (!m_pCertificationLogic) {
        m_state = ST_RES_DOWN;
        return;
    }
    m_pStartLoading->SetVisible(false);
    const HttpAppInfo& app = AppInfo();
    m_pCertificationLogic->StartUp(BindWeak(this, &UIStartRoot::OnCertificationEnd),
                                   app.bStartMiniGame ? app.iDefaultMiniGameId : 0);
}

void UIStartRoot::OnCertificationEnd() {
    m_pStartLoading->SetVisible(true);
    CallLater("SetStateToResDown", 1, [this] { SetStateToResDown(); });
}

void UIStartRoot::SetStateToResDown() {
    LogStep("SetStateToResDown---");
    m_state = ST_RES_DOWN;
}

void UIStartRoot::FetchContent() {
    Profile("UIStartRoot.Update.ST_RES_DOWN");
    AutoNetResTool::GetInstance()->Stop(true);
    UpdateModule(AppInfo().strResName);
    ShowPreparingDownload();
}

void UIStartRoot::OnNetResLogicAction(NetResLogicActions action, const NetResInfo* info,
                                      const std::vector<std::any>& args) {
    using std::any_cast;
    switch (action) {
        case NetResLogicActions::OnCheckResProgress:
            if (any_cast<int>(args[2]) >= any_cast<int>(args[1])) TQHttpTrack::OnCheckResEnd();
            return;
        case NetResLogicActions::OnStartDownFiles:
            if (any_cast<int>(args[1]) > kLargeDownload) ShowVersionInfo();
            return TQHttpTrack::OnBeginDownRes();
        case NetResLogicActions::OnDownLoadZipFile:
            if (any_cast<int64_t>(args[0]) == 0 && any_cast<int64_t>(args[1]) == 0) ShowVersionInfo();
            return;
        default: return UIStartRootBase::OnNetResLogicAction(action, info, args);
    }
}

void UIStartRoot::OnNetResAllEnd(int iResult, const std::string& strError) {
    Profile("UIStartRoot.OnNetResAllEnd");
    if (iResult == 0) TQHttpTrack::OnDownResEnd();
    UIStartRootBase::OnNetResAllEnd(iResult, strError);
}

void UIStartRoot::ShowVersionInfo() {
    if (!std::exchange(m_bHasShowVersionInfo, true)) StartRoutine(FetchVersionInfo());
}

Routine UIStartRoot::FetchVersionInfo() {
    const auto timeLimit = static_cast<int>(Settings::GetLimits().exchangeTimeoutSeconds);  // held to a day
    const WebRequest request = WebRequest::Get(VersionInfoUrl(AppInfo()), kLongestVersionInfo, timeLimit);
    co_await request;
    if (!request.Succeeded()) co_return ULog::Log(ULog::_DEBUG, "UIStartRoot.FetchVersionInfo => " + request.Error());
    const std::string text = request.Text();
    if (Utf16Length(text) < kShortestVersionInfo) co_return;
    if (AppConfig::LoadAgentFile().GetInt(AppConfig::kAgentSection, "is_open_pre_hootin", 0) != 1)
        m_pStartLoading->ShowVersionInfo(text);
}

void UIStartRoot::EnterGame() {
    Profile("UIStartRoot.Update.ST_ENTER_GAME");
    m_funcOnStartUpOk();
}

void UIStartRoot::OnBtnMsgOkQuitGame() {
    const std::string scheme = StartParams::ReadScheme();
    ULog::Log(ULog::_DEBUG, "OnBtnMsgOkQuitGame nbscheme = " + scheme);
    if (Utf16Length(scheme) >= 2)
        PlatformAPI::SdkCommand("zel_back_to_nb_lobby", "", scheme);
    else
        PlatformAPI::ExitGame();
}

}  // namespace vokri::GameBase
