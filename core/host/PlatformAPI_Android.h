#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The only code that knows the names of the Android host's classes and methods. Callers use `PlatformAPI`.
namespace vokri::UserFobidden::PlatformAPI_Android {

inline constexpr std::string_view g_javaClassGameActivity = "com.velmora.gamebase.GameActivity";
inline constexpr std::string_view g_javaClassAndroidApi = "com.velmora.common.AndroidApi";
inline constexpr std::string_view g_javaClassAndroidApiSdk = "com.velmora.common.AndroidApiSdk";

void _CopyTextToClipboard(std::string_view content);
bool _ExitGame();
bool _IsOsInitFinished();
bool _IsSDCardExist();
std::string _GetSDCardRootPath();
std::string _GetNetStatusName();
std::string _GetMacAddress();
std::string _GetIMSI();
std::string _GetSelfPackageName();
std::string _GetAppName();
std::string _GetOsVersion();
std::string _GetOsTypeName();
std::string GetNetWorkOperator();
void _OpenBrowser(std::string_view szUrl);
std::string _GetPhoneNum();
std::optional<std::string> _GetCmdline();
bool _CopyModelToSdcard(std::string_view assetPath, std::string_view sdPath);
void _UpdateApkByUrl(std::string_view strPath);
void _SetCallBack(std::string_view strGO, std::string_view strFunc);
void _StartVibrator(int vibTimeLen);
std::string _GetSelfAppVersion();
void _InstallApp(std::string_view strPath);
bool _IsNotch();
int _GetNotSafeArea();
std::string _GetOAID();
std::string _GetSelfAppSign();
void _RestartGame();
bool _CanSendSMS();
bool _OpenSendSMSView(std::string_view szContent, std::string_view szTarget);
void _OpenWebView(std::string_view strURL, std::string_view strTitleName, std::string_view strNeedLandscape);
void _GameShare(std::string_view strShareType, std::string_view strSharedImageURL, std::string_view strTitle,
                std::string_view strSharedText, std::string_view strDownloadUrl, std::string_view strAppId,
                std::string_view strAppKey, std::string_view szAppKeyUrl, int iIconIndexPlus);
std::string _OsPyyy(std::string_view strPayCode, std::string_view strUserName, std::string_view strExtra,
                    std::string_view strPayType, std::string_view strPayPrice, int iInfullType);
std::string _SdkCommand(std::string_view strCommand, std::string_view P2, std::string_view P3, std::string_view P4,
                        std::string_view P5);
void _CallBackGetOrderIdEnd(std::string_view strOrderId);
std::string _GetApkDownloadUrl();
void _RequestPermissions();
/// Android hides its keyboard by itself.
inline void _HideKeyboard() {}

}  // namespace vokri::UserFobidden::PlatformAPI_Android
