/*
 * Supplies what the start needs apart from the order of its steps: device and configuration
 * set-up, consent, host messages, test tools and the restart. The consent check compares a stored
 * version with the app's; if a dialog is needed, its answer comes back as a text message split at
 * '|', and an agreement stores the version and requests permissions while the derived class waits
 * for the host. Message handlers return true for a consumed message, and false leaves it to the
 * caller. A restart makes the object inert before it clears shared state and loads the next scene.
 */
#include "startup/entry/AppMainBase.h"

#include <fmt/core.h>

#include "core/audio/MusicManage.h"
#include "core/bus/LocalMsgDispatch.h"
#include "core/config/GMUtility.h"
#include "core/config/MyPlayerPrefs.h"
#include "core/diagnostics/DefineUtil.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/ui/ScreenUtility.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/device/DebugTools.h"
#include "platform/device/Preferences.h"
#include "platform/io/Http.h"
#include "platform/render/Drawing.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/entry/UIStartRootBase.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/UIPEnvConfig.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;

namespace {

constexpr std::string_view kCertificationMessage = "nativeCallbackZfbCertification";
constexpr std::string_view kPrivacyMessage = "nativeCallBackPrivacyDlg";
/// The purpose that marks a privacy dialog as the start-up's own.
constexpr std::string_view kStartUpCheck = "check";

// Keeps the version rather than a yes, so that CheckShowPrivacy asks again once the app's number
// is higher. Saved at once, so the consent does not depend on a later save.
void StoreConsent(int appVersion) {
    Preferences::SetInt(SdkReport::kConsentKey, appVersion);
    Preferences::Save();
}

/// The host's dialog if it has one, else ours.
void AskForConsent(bool isFirst) {
    const auto request = [&](std::string_view command) {
        return PlatformAPI::SdkCommand(command, "StartApp", kStartUpCheck, isFirst ? "new" : "old");
    };
    // Only the answer "0" means that the host took the first request; with anything else the
    // second command follows.
    if (request("show_sdk_privacy_dlg") != "0") request("show_privacy_dlg");
}

}  // namespace

void AppMainBase::Describe(Type<AppMainBase>& type) {
    type.Base<LuaBehaviour>()
        .Field("m_loadAssetMode", &AppMainBase::m_loadAssetMode)
        .Field("m_bUseNetRes", &AppMainBase::m_bUseNetRes)
        .Method("HandleSdkNativeEvent", &AppMainBase::HandleSdkNativeEvent)
        .Method("ReStartGame", &AppMainBase::ReStartGame);
}

void AppMainBase::LogStep(std::string_view step) const {
    ULog::Log(ULog::_DEBUG, fmt::format("{}.{}", m_tag, step));
}

void AppMainBase::InitConfiguration() {
    AssetUtilU5::AddResourceDirKey("MainGame");
    TQHttpLogicLayer::GetInstance()->Init();
    MyPlayerPrefs::Init();
}

void AppMainBase::InitScreenOrientation() {
    if (DefineUtil::BUILD_EDITOR) return;
    // A reference, so the change for a portrait screen also decides what the host is told: both
    // landscapes are then allowed and it gets "6". A screen already in landscape gets "0" if one
    // of the two is off.
    AutoRotation& allowed = Screen::AllowedRotations();
    if (ScreenUtility::IsPortrait()) {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        // Before automatic rotation begins, or a phone that is held upright would turn the screen straight back.
        allowed = {.portrait = false, .portraitUpsideDown = false, .landscapeLeft = true, .landscapeRight = true};
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
    }
    constexpr std::string_view kEitherLandscape = "6", kLandscape = "0";
    TellHostOrientation(allowed.landscapeLeft && allowed.landscapeRight ? kEitherLandscape : kLandscape);
}

void AppMainBase::TellHostOrientation(std::string_view androidOrientation) {
    PlatformAPI::SdkCommand("screen_operation", "set_default_screen_orientation", androidOrientation);
}

void AppMainBase::InitEnvironment() {
    Drawing::ClearTarget({0, 0, 0, 1});
    AssetUtilU5::LoadAssetMode = m_loadAssetMode;
    // The object stays through scene changes, which is why RestartThrough has to destroy it
    // explicitly.
    Object()->KeepAcrossScenes();
    Http::SetConnectionLimit(256);
    Application& app = Application::Get();
    app.neverSleep = true;
    app.verticalSyncCount = 0;
    Time::SetTargetFrameRate(30);
    ULog::Log(ULog::_DEBUG, "Persistent data path: " + app.dataFolder);
}

void AppMainBase::ListenToHost() {
    PlatformAPI::SetCallBack(Name(), "HandleSdkNativeEvent");
}

// Stored consent for 12 with an app of 13 asks again as "old", and a stored value below 1 asks as
// "new"; an equal version or a sub-game goes straight to the permissions. After AskForConsent the
// start rests until HandlePrivacyAnswer gets the answer.
void AppMainBase::CheckShowPrivacy(const std::string& callSource) {
    const HttpAppInfo& app = AppInfo();
    const int consentedVersion = Preferences::GetInt(SdkReport::kConsentKey);
    if (!app.bIsNbSubGame && consentedVersion < app.iVersionNum) {
        if (PlatformAPI::SdkCommand("has_show_sdk_privacy_dlg") != "yes") return AskForConsent(consentedVersion < 1);
        // A "yes" means that the host SDK has already shown its own dialog, which counts as an
        // agreement to this version.
        StoreConsent(app.iVersionNum);
        SdkReport::SetPrivacyCallSource(callSource);
        SdkReport::ReportPrivacyResult(0);
    }
    RequestPermissions();
}

void AppMainBase::RequestPermissions() {
    WaitForOsInit();
    StartRoutine(StartRequestPermissions());
}

Routine AppMainBase::StartRequestPermissions() {
    co_await Seconds(0.1f);
    PlatformAPI::SdkCommand("zel_get_use_idea_privacy");
}

void AppMainBase::InitDebugConsole(const Delegate<bool()>& isDebugAgent) {
    const HttpAppInfo& app = AppInfo();
    // One reason is enough to open the console: the editor, the log setting, the test section or a
    // debug agent. The delegate is asked last.
    if (!DefineUtil::BUILD_EDITOR && app.iOpenLogView != 1 && app.strAppSection != "test" && !isDebugAgent()) return;
    DebugConsole& console = DebugConsole::Get();
    console.Start();
    if (app.bCloud) console.trigger = DebugConsole::Trigger::DrawLaps;
    LogStep("InitDebugConsole ok");
}

void AppMainBase::InitUiTestSdk() {
    if (!AppInfo().m_bUseUiautoSdk) return;
    AddComponent<UiAutomationAgent>();
    LogStep("InitUiTestSdk ok");
}

bool AppMainBase::NeedShowEvnConfig() {
    if (!GMUtility::IsShowEnvConfig() || !UIPEnvConfig::IsFirstEnvConfig) return false;
    const std::string& section = AppInfo().strAppSection;
    // The test button allows the panel in whatever section the app is, while a release without it
    // needs directed net settings.
    return GMUtility::IsOpenTestButton() || section == "test" ||
           (section == "release" && GMUtility::NetSection() == GMNetSections::Directed);
}

bool AppMainBase::ShowEnvConfig(const Ref<UIStartRootBase>& startRoot, Delegate<void()> onClosed) {
    if (!startRoot) return false;
    startRoot->SetCanHideLogo(true);
    const auto onResult = [self = Ref(this), onClosed] {
        if (!self) return;
        AppConfig::ReadAgentInfo(AppInfo());
        AppConfig::ReadNetUrl(AppInfo());
        onClosed();
    };
    return static_cast<bool>(UIPEnvConfig::Show(startRoot->GetTransform(), UseNetRes(), onResult));
}

std::string_view AppMainBase::Loggable(std::string_view strMsg) {
    // Matches the name anywhere in the text and then yields the name alone, which is wider than
    // HandleStartUpMessage's test of the first field.
    return Contains(strMsg, kCertificationMessage) ? kCertificationMessage : strMsg;
}

bool AppMainBase::HasFields(const std::vector<std::string>& fields, size_t count, std::string_view messageName) const {
    if (fields.size() < count)
        ULog::Log(ULog::_ERROR, fmt::format("{}.HandleSdkNativeEvent {} is ignored: it has {} fields and needs {}",
                                            m_tag, messageName, fields.size(), count));
    return fields.size() >= count;
}

bool AppMainBase::HandleStartUpMessage(const std::string& strMsg, std::string_view certificationLog) {
    const std::vector<std::string> fields = Split(strMsg, '|');
    if (!g_bStartLua && fields[0] == kCertificationMessage) {
        // A message that is too short is logged and counts as handled, so it does not reach the
        // scripts. The third field is the one sent on below.
        if (!HasFields(fields, 3, kCertificationMessage)) return true;
        // The message carries the authorisation code, and so stays out of the log.
        ULog::Log(ULog::_DEBUG, fmt::format("{} {} strMsg = ", certificationLog, kCertificationMessage));
        LocalMsgDispatch::SendMsg(fields[2], LocalMsgType::LOCAL_MSG_AUTH_ZFB_CALLBACK, -1);
        return true;
    }
    if (!Contains(strMsg, kPrivacyMessage)) return false;
    return !HasFields(fields, 4, kPrivacyMessage) || HandlePrivacyAnswer(fields);
}

// The fields are the message's name, the answer, the call source, the purpose, "new" or "old", and a spare one.
bool AppMainBase::HandlePrivacyAnswer(const std::vector<std::string>& fields) {
    const std::string& answer = fields[1];
    const bool isStartUpCheck = fields[3] == kStartUpCheck;
    if (answer == "agree") {
        SdkReport::ReportPrivacyPanelOperation(PrivacyPanelOperationType::privacy_click_agree);
        SdkReport::ReportPrivacyResult(0);
        // A dialog opened for another purpose is reported too, but false passes the message on to
        // the scripts, and the stored consent stays as it was.
        if (!isStartUpCheck) return false;
        StoreConsent(AppInfo().iVersionNum);
        RequestPermissions();
        return true;
    }
    if (answer != "refuse") return false;
    SdkReport::ReportPrivacyPanelOperation(PrivacyPanelOperationType::privacy_click_refuse);
    if (isStartUpCheck) PlatformAPI::ExitGame();
    return isStartUpCheck;
}

void AppMainBase::StandAside() {
    // The pause, message and restart handlers test this flag, so later calls to them do nothing.
    m_bInert = true;
    SetEnabled(false);
}

void AppMainBase::RestartThrough(std::string restartScene) {
    StandAside();
    // Otherwise the next StartUpLua would return at once and the new run would not reach its
    // scripts.
    g_bStartLua = false;
    MusicManage::Instance()->Stop2DEffMusicAll();
    MusicManage::Instance()->StopBackMusic();
    TQHttpLogicLayer::CleanAll();
    Destroy(Object());
    World::Get().LoadScene(std::move(restartScene));
}

}  // namespace vokri::GameBase
