#include "core/host/PlatformAPI_Android.h"

#include "platform/base/Log.h"
#include "platform/device/Host.h"

namespace vokri::UserFobidden::PlatformAPI_Android {

using namespace engine;

namespace {

HostObject Api() {
    return {std::string(g_javaClassAndroidApi)};
}

HostObject Sdk() {
    return {std::string(g_javaClassAndroidApiSdk)};
}

HostObject Activity() {
    return {std::string(g_javaClassGameActivity)};
}

}  // namespace

void _CopyTextToClipboard(std::string_view content) {
    Api().Call("CopyTextToClipboard", content);
}

bool _ExitGame() {
    return Api().Call<bool>("ExitGame");
}

bool _IsOsInitFinished() {
    return Api().Call<bool>("IsOsInitFinished");
}

bool _IsSDCardExist() {
    return Api().Call<bool>("IsSDCardExist");
}

std::string _GetSDCardRootPath() {
    return Api().Call<std::string>("GetSDResPath");
}

std::string _GetNetStatusName() {
    return Api().Call<std::string>("GetNetStatusName");
}

std::string _GetMacAddress() {
    return Api().Call<std::string>("GetMacAddr");
}

std::string _GetIMSI() {
    return Api().Call<std::string>("GetIMSI");
}

std::string _GetSelfPackageName() {
    return Api().Call<std::string>("GetSelfPackageName");
}

std::string _GetAppName() {
    return Api().Call<std::string>("GetAppName");
}

std::string _GetOsVersion() {
    return Api().Call<std::string>("GetOsVersion");
}

std::string _GetOsTypeName() {
    return Api().Call<std::string>("GetDeviceUserName");
}

std::string GetNetWorkOperator() {
    return Api().Call<std::string>("GetNetWorkOperator");
}

void _OpenBrowser(std::string_view szUrl) {
    Api().Call("OpenBrowser", szUrl);
}

std::string _GetPhoneNum() {
    return Api().Call<std::string>("GetPhoneNum");
}

std::optional<std::string> _GetCmdline() {
    return Api().Call<std::optional<std::string>>("GetCmdLine");
}

bool _CopyModelToSdcard(std::string_view assetPath, std::string_view sdPath) {
    return Api().Call<bool>("CopyModelToSdcard", assetPath, sdPath);
}

void _UpdateApkByUrl(std::string_view strPath) {
    Api().Call("UpdateApkByUrl", strPath);
}

void _SetCallBack(std::string_view strGO, std::string_view strFunc) {
    Api().Call("SetCallBack", strGO, strFunc);
}

void _StartVibrator(int vibTimeLen) {
    Api().Call("StartVibrator", vibTimeLen);
}

std::string _GetSelfAppVersion() {
    return Api().Call<std::string>("GetSelfVersion");
}

void _InstallApp(std::string_view strPath) {
    Api().Call("InstallApp", strPath);
}

bool _IsNotch() {
    return Api().Call<bool>("IsNotch");
}

int _GetNotSafeArea() {
    return Api().Call<int>("GetNotSafeArea");
}

std::string _GetOAID() {
    return Api().Call<std::string>("GetOAID");
}

std::string _GetSelfAppSign() {
    return Api().Call<std::string>("GetSelfAppSign");
}

void _RestartGame() {
    Api().Call("RestartGame");
}

bool _CanSendSMS() {
    return Api().Call<std::string>("CanSendSMS") == "1";
}

bool _OpenSendSMSView(std::string_view szContent, std::string_view szTarget) {
    Api().Call("SendSMS", szContent, szTarget);
    return true;
}

void _OpenWebView(std::string_view strURL, std::string_view strTitleName, std::string_view strNeedLandscape) {
    Log::Info("OpenWebView: " + std::string(strURL));
    Api().Call("OpenWebView", strURL, strTitleName, strNeedLandscape);
}

void _GameShare(std::string_view strShareType, std::string_view strSharedImageURL, std::string_view strTitle,
                std::string_view strSharedText, std::string_view strDownloadUrl, std::string_view strAppId,
                std::string_view strAppKey, std::string_view szAppKeyUrl, int iIconIndexPlus) {
    Api().Call("SetWeiXinIconIndexPlus", iIconIndexPlus);
    Api().Call("GameShare", strShareType, strSharedImageURL, strTitle, strSharedText, strDownloadUrl, strAppId,
               strAppKey, szAppKeyUrl);
}

std::string _OsPyyy(std::string_view strPayCode, std::string_view strUserName, std::string_view strExtra,
                    std::string_view strPayType, std::string_view strPayPrice, int iInfullType) {
    return Sdk().Call<std::string>("sdkPay", strPayCode, strUserName, strExtra, strPayType, strPayPrice, iInfullType);
}

std::string _SdkCommand(std::string_view strCommand, std::string_view P2, std::string_view P3, std::string_view P4,
                        std::string_view P5) {
    return Sdk().Call<std::string>("sdkCommand", strCommand, P2, P3, P4, P5);
}

void _CallBackGetOrderIdEnd(std::string_view strOrderId) {
    Sdk().Call("CallBackGetOrderIdEnd", strOrderId);
}

std::string _GetApkDownloadUrl() {
    return Sdk().Call<std::string>("GetApkDownloadUrl");
}

void _RequestPermissions() {
    Activity().Call("RequestPermissions");
}

}  // namespace vokri::UserFobidden::PlatformAPI_Android
