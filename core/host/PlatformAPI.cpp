#include "core/host/PlatformAPI.h"

#include <fmt/core.h>

#include "core/host/PlatformAPI_Android.h"
#include "platform/base/Number.h"
#include "platform/device/Application.h"
#include "platform/device/Input.h"
#include "platform/device/Screen.h"
#include "platform/scene/World.h"

namespace vokri {

using namespace engine;
namespace Bridge = UserFobidden::PlatformAPI_Android;

namespace {

ScreenOrientation g_lastScreenOrientation = ScreenOrientation::Unknown;

void SendPrivacyAnswer(int result, const std::string& parameters) {
    if (!SceneObject::Find("AppMain")) return Log::Error("SdkCommand show_privacy_dlg error not find AppMain");
    World::Get().SendMessage(
        "AppMain", "HandleSdkNativeEvent",
        fmt::format("nativeCallBackPrivacyDlg|{}|{}", result == 0 ? "agree" : "refuse", parameters));
}

void ShowPrivacyDialog(std::string_view callSource, std::string_view mode, std::string_view variant,
                       std::string_view extra) {
    Log::Info("SdkCommand show_privacy_dlg");
    const std::string parameters = fmt::format("{}|{}|{}|{}", callSource, mode, variant, extra);
    const bool isUpdate = variant == "old";
    const bool exitOnRefusal = mode == "check";
    PlatformAPI::PrivacyCallSourceHook()(std::string(callSource));

    const auto& open = PlatformAPI::PrivacyDialogHook();
    if (!open) return Log::Error("SdkCommand show_privacy_dlg error no dialog is installed");
    open(isUpdate, exitOnRefusal, [parameters](int result) { SendPrivacyAnswer(result, parameters); });
}

}  // namespace

std::string PlatformAPI::g_strLocalFileDir = "vokridat";
std::string PlatformAPI::g_strPlayerPrefsFile = "vokridat.ini";
std::string PlatformAPI::m_strPayCode;
std::optional<std::string> PlatformAPI::g_strCmdline;

Delegate<void(const std::string&)>& PlatformAPI::PrivacyCallSourceHook() {
    static auto* const hook = new Delegate<void(const std::string&)>;
    return *hook;
}

Delegate<void(bool, bool, Delegate<void(int)>)>& PlatformAPI::PrivacyDialogHook() {
    static auto* const hook = new Delegate<void(bool, bool, Delegate<void(int)>)>;
    return *hook;
}

std::string PlatformAPI::SdkCommand(std::string_view strCommand, std::string_view P2, std::string_view P3,
                                    std::string_view P4, std::string_view P5) {
    if (strCommand == "show_privacy_dlg") {
        ShowPrivacyDialog(P2, P3, P4, P5);
        return "0";
    }
    if (strCommand == "show_sdk_privacy_dlg") Log::Info("SdkCommand show_sdk_privacy_dlg");
    return Bridge::_SdkCommand(strCommand, P2, P3, P4, P5);
}

std::string PlatformAPI::GetStreamAssetsPath() {
    return Application::Get().packageFolder + "/" + g_strLocalFileDir + "/";
}

std::string PlatformAPI::GetAssetDownPath() {
    return Application::Get().dataFolder + "/" + g_strLocalFileDir + "/";
}

std::string PlatformAPI::GetSDCardRootPath() {
    const std::string path = GetSDCard();
    return path.empty() ? Application::Get().dataFolder : path;
}

int PlatformAPI::GetPlatformId() {
    switch (Application::Get().platform) {
        case PlatformKind::Android: return ANDROID;
        case PlatformKind::IPhone: return IOS;
        case PlatformKind::WindowsPhone: return WP;
        default: return VELMORA_PC;
    }
}

std::string PlatformAPI::GetCheckVersionOsTypeName() {
    if (GetPlatformId() == ANDROID) return "android";
    const bool tabletSize = Screen::Size() == Vector2(1024, 768) || Screen::Size() == Vector2(2048, 1536);
    return GetPlatformId() == IOS && tabletSize ? "iPad" : "iPhone";
}

std::string PlatformAPI::GetNetMode() {
    switch (Application::Get().reachability) {
        case Reachability::CarrierData: return "GPRS";
        case Reachability::LocalNetwork: return "WIFI";
        default: return "NONE";
    }
}

std::string PlatformAPI::GetSelfAppVersion() {
    std::string version = Bridge::_GetSelfAppVersion();
    if (const size_t dot = version.find('.'); dot != std::string::npos) version.erase(dot, 1);
    return version.substr(0, version.find('.'));
}

int PlatformAPI::GetSelfAppVersionNum() {
    return TryParse<int>(GetSelfAppVersion()).value_or(0);
}

std::string PlatformAPI::GetSelfAppVersionName() {
    return SdkCommand("get_self_app_info", "get_self_app_version_name");
}

int PlatformAPI::GetSelfAppVersionCode() {
    return TryParse<int>(SdkCommand("get_self_app_info", "get_self_app_version_code")).value_or(0);
}

std::optional<std::string> PlatformAPI::ReadCmdline() {
    if (!g_strCmdline) g_strCmdline = Bridge::_GetCmdline();
    return g_strCmdline;
}

ScreenOrientation PlatformAPI::lastScreenOrientation() {
    return g_lastScreenOrientation;
}

void PlatformAPI::setLastScreenOrientation(ScreenOrientation orientation) {
    g_lastScreenOrientation = orientation;
}

bool PlatformAPI::ExitGame() {
    Log::Info("ExitGame req--------");
    return Bridge::_ExitGame();
}

void PlatformAPI::OpenWebView(std::string_view strURL, std::string_view strTitleName, bool bLandscape) {
    Bridge::_OpenWebView(strURL, strTitleName, bLandscape ? "1" : "0");
}

void PlatformAPI::OpenWebViewH5(std::string_view strURL, bool bLandscape) {
    OpenWebView(strURL, "", bLandscape);
}

void PlatformAPI::UpdateApkByUrl(std::string_view strPath) {
    if (GetPlatformId() == ANDROID) Bridge::_UpdateApkByUrl(strPath);
}

bool PlatformAPI::InstallApp(std::string_view strPath) {
    Bridge::_InstallApp(strPath);
    return true;
}

void PlatformAPI::GameShare(std::string_view strTitle, std::string_view strSharedText, std::string_view strDownloadUrl,
                            std::string_view strAppId, int iIconIndexPlus) {
    Bridge::_GameShare("4", "", strTitle, strSharedText, strDownloadUrl, strAppId, "", "", iIconIndexPlus);
}

void PlatformAPI::HideKeyboard() {
    if (Input::IsKeyboardVisible()) Bridge::_HideKeyboard();
}

// The rest is the host's business alone.

void PlatformAPI::CopyTextToClipboard(std::string_view content) {
    Bridge::_CopyTextToClipboard(content);
}

bool PlatformAPI::IsOsInitFinished() {
    return Bridge::_IsOsInitFinished();
}

bool PlatformAPI::IsSDCardExist() {
    return Bridge::_IsSDCardExist();
}

std::string PlatformAPI::GetSDCard() {
    return Bridge::_GetSDCardRootPath();
}

std::string PlatformAPI::GetNetStatusName() {
    return Bridge::_GetNetStatusName();
}

std::string PlatformAPI::GetMacAddress() {
    return Bridge::_GetMacAddress();
}

std::string PlatformAPI::GetIMSI() {
    return Bridge::_GetIMSI();
}

std::string PlatformAPI::GetSelfPackageName() {
    return Bridge::_GetSelfPackageName();
}

std::string PlatformAPI::GetAppName() {
    return Bridge::_GetAppName();
}

std::string PlatformAPI::GetOsVersion() {
    return Bridge::_GetOsVersion();
}

std::string PlatformAPI::GetOsTypeName() {
    return Bridge::_GetOsTypeName();
}

std::string PlatformAPI::GetNetWorkOperator() {
    return Bridge::GetNetWorkOperator();
}

void PlatformAPI::OpenBrowser(std::string_view szUrl) {
    Bridge::_OpenBrowser(szUrl);
}

std::string PlatformAPI::GetPhoneNum() {
    return Bridge::_GetPhoneNum();
}

bool PlatformAPI::CopyModelToSdcard(std::string_view assetPath, std::string_view sdPath) {
    return Bridge::_CopyModelToSdcard(assetPath, sdPath);
}

void PlatformAPI::SetCallBack(std::string_view strGO, std::string_view strFunc) {
    Bridge::_SetCallBack(strGO, strFunc);
}

void PlatformAPI::StartVibrator(int vibTimeLen) {
    Bridge::_StartVibrator(vibTimeLen);
}

bool PlatformAPI::IsNotch() {
    return Bridge::_IsNotch();
}

int PlatformAPI::GetNotSafeArea() {
    return Bridge::_GetNotSafeArea();
}

std::string PlatformAPI::GetOAID() {
    return Bridge::_GetOAID();
}

std::string PlatformAPI::GetSelfAppSign() {
    return Bridge::_GetSelfAppSign();
}

void PlatformAPI::RestartGame() {
    Bridge::_RestartGame();
}

bool PlatformAPI::CanSendSMS() {
    return Bridge::_CanSendSMS();
}

bool PlatformAPI::OpenSendSMSView(std::string_view szContent, std::string_view szTarget) {
    return Bridge::_OpenSendSMSView(szContent, szTarget);
}

std::string PlatformAPI::OsPyyy(std::string_view strPayCode, std::string_view strUserName, std::string_view strExtra,
                                std::string_view strPayType, std::string_view strPayPrice, int iInfullType) {
    return Bridge::_OsPyyy(strPayCode, strUserName, strExtra, strPayType, strPayPrice, iInfullType);
}

void PlatformAPI::CallBackGetOrderIdEnd(std::string_view strOrderId) {
    Bridge::_CallBackGetOrderIdEnd(strOrderId);
}

std::string PlatformAPI::GetApkDownloadUrl() {
    return Bridge::_GetApkDownloadUrl();
}

void PlatformAPI::RequestPermissions() {
    Bridge::_RequestPermissions();
}

}  // namespace vokri
