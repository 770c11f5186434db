#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace vokri {

namespace engine {
enum class ScreenOrientation;
}

/// How the framework and the game logic reach the device and the host application. Main thread only.
/// Nothing is caught here: a call that the host cannot serve throws `engine::HostError`.
class PlatformAPI {
public:
    enum PlatformType { VELMORA_PC = 0, EDITOR = 2, ANDROID = 4, IOS = 5, WP = 8 };

    /// The product directory under the packaged data, the download root and external storage.
    static std::string g_strLocalFileDir;
    /// The file name of the preference mirror.
    static std::string g_strPlayerPrefsFile;
    /// Kept for the game logic.
    static std::string m_strPayCode;

    // The command "show_privacy_dlg" is served by the start-up layer, which fills these two hooks.

    /// Hears who asked for the dialog, before it opens.
    static Delegate<void(const std::string& callSource)>& PrivacyCallSourceHook();
    /// Opens the dialog without a parent. It reports 0 for an agreement and anything else for a refusal.
    static Delegate<void(bool isUpdate, bool exitOnRefusal, Delegate<void(int)> onResult)>& PrivacyDialogHook();

    /// The one way into the host's channel SDKs. A null answer reads as empty.
    /// "show_privacy_dlg" opens our own dialog, which answers "AppMain" in the same words as the host's would.
    static std::string SdkCommand(std::string_view strCommand, std::string_view P2 = {}, std::string_view P3 = {},
                                  std::string_view P4 = {}, std::string_view P5 = {});

    /// The product directory of the packaged data, with a closing "/".
    static std::string GetStreamAssetsPath();
    /// Where content is downloaded to, with a closing "/".
    static std::string GetAssetDownPath();
    static std::string GetSDCard();
    /// External storage, or the data folder when the host names none.
    static std::string GetSDCardRootPath();
    static bool IsSDCardExist();
    static bool CopyModelToSdcard(std::string_view assetPath, std::string_view sdPath);

    /// A `PlatformType`; the editor counts as a PC.
    static int GetPlatformId();
    static std::string GetOsName() { return "android"; }
    static std::string GetCheckVersionOsTypeName();
    /// "GPRS", "WIFI" or "NONE".
    static std::string GetNetMode();
    /// The first two parts of the version run together: "1.2.3" gives "12".
    static std::string GetSelfAppVersion();
    /// 0 when the version is not a number.
    static int GetSelfAppVersionNum();
    static std::string GetSelfAppVersionName();
    static int GetSelfAppVersionCode();
    /// Asks the host until it has answered with a text.
    static std::optional<std::string> ReadCmdline();
    static std::string GetOsVersion();
    /// The device's user name.
    static std::string GetOsTypeName();
    static std::string GetMacAddress();
    static std::string GetIMSI();
    static std::string GetPhoneNum();
    static std::string GetNetWorkOperator();
    static std::string GetNetStatusName();
    static std::string GetOAID();
    static std::string GetSelfPackageName();
    static std::string GetAppName();
    static std::string GetSelfAppSign();
    static std::string GetApkDownloadUrl();
    static bool IsOsInitFinished();
    static bool IsNotch();
    static bool CanSendSMS();
    static int GetNotSafeArea();
    static bool IsIphoneX() { return false; }

    /// Only stored, for the game logic.
    static engine::ScreenOrientation lastScreenOrientation();
    static void setLastScreenOrientation(engine::ScreenOrientation orientation);

    /// Asks the host to close the app. The caller goes on.
    static bool ExitGame();
    static void RestartGame();
    static void RequestPermissions();
    /// Names the scene object and the method that receive the host's messages.
    static void SetCallBack(std::string_view strGO, std::string_view strFunc);
    static void CopyTextToClipboard(std::string_view content);
    static void OpenWebView(std::string_view strURL, std::string_view strTitleName, bool bLandscape);
    static void OpenWebViewH5(std::string_view strURL, bool bLandscape);
    static void OpenBrowser(std::string_view szUrl);
    static bool OpenSendSMSView(std::string_view szContent, std::string_view szTarget);
    /// In milliseconds.
    static void StartVibrator(int vibTimeLen);
    /// Android only.
    static void UpdateApkByUrl(std::string_view strPath);
    /// Always true: the host does not say how the installation went.
    static bool InstallApp(std::string_view strPath);
    static void GameShare(std::string_view strTitle, std::string_view strSharedText, std::string_view strDownloadUrl,
                          std::string_view strAppId, int iIconIndexPlus);
    static void HideKeyboard();
    /// Starts a payment through the channel SDK.
    static std::string OsPyyy(std::string_view strPayCode, std::string_view strUserName, std::string_view strExtra,
                              std::string_view strPayType, std::string_view strPayPrice, int iInfullType);
    static void CallBackGetOrderIdEnd(std::string_view strOrderId);
    /// Where an address would be mapped for an IPv6-only network; Android needs no mapping.
    static std::string getIPv6(std::string_view ip, int /*port*/) { return std::string(ip); }

    // The game logic calls these on every platform; on Android they have nothing to do.

    static bool CanOpenApp(std::string_view /*strAppUrl*/) { return false; }
    static void OpenApp(std::string_view /*strAppUrl*/) {}
    static void UniPppy(std::string_view /*strXml*/, int /*iForTest*/) {}
    static void AppStoreCharge(int /*iMoney*/, std::string_view /*szCardIdentifier*/, int /*iMoneyLimitType*/) {}
    static void SetWindowTitle(std::string_view /*strTitle*/) {}
    static int GetHWND() { return 0; }
    static void SendMsg(int /*hWnd*/, int /*iMsg*/, int /*wParam*/, int /*lParam*/, bool /*bSync*/) {}
    static void FlashWindow() {}
    static void GuideComment() {}
    static void WinExec(std::string_view /*lpCmdline*/) {}
    static void KeychainSave(std::string_view /*key*/, std::string_view /*value*/) {}
    static std::string KeychainGet(std::string_view /*key*/) { return {}; }
    static void KeychainDelete(std::string_view /*key*/) {}
    static void HookWndProc() {}
    static void UnHookWndProc() {}
    static void CallbackSendIOSDataEnd(int /*result*/, std::string_view /*strMsg*/) {}

private:
    static std::optional<std::string> g_strCmdline;
};

}  // namespace vokri
