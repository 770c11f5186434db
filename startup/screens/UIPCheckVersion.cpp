/*
 * Asks the lobby whether this version may run and turns the answer into one CHECK_RESULT for the
 * caller. An up-to-date app gets RT_OK at once, while any other answer opens the panel and waits
 * for a button. Confirming an update opens the URL on iOS and elsewhere downloads the package,
 * whose progress goes to the loading UI and the analytics. The lobby's result stays in
 * m_iMsgResult, because both button handlers decide by it later. The loading UI is optional, but
 * has to be set before StartUp to show the waiting step.
 */
#include "startup/screens/UIPCheckVersion.h"

#include <fmt/core.h>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/BindWeak.h"
#include "startup/analytics/SdkReport.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/update/DownloadOne.h"

namespace vokri {

using namespace engine;
using namespace GameBase;
using namespace GameBase::Sdk;
using enum UIPCheckVersion::CHECK_RESULT;

namespace {

// The lobby's results. With any other the app may not go on.
constexpr int kUpToDate = 0;
// The player may refuse this one: OnClickCancel then reports RT_OK.
constexpr int kOptionalUpdate = 1;
constexpr int kForcedUpdate = 2;

constexpr LoadingType kDownloadStep = LoadingType::loading_check_version_update;

// The download, the installation and the later clean-up all use this one path, so they must keep
// getting it from here.
std::string PackagePath() {
    return PlatformAPI::GetAssetDownPath() + "newversiongame.apk";
}

/// The two forms of the reply hold these at different places.
template <class Reply>
void KeepLobbySettings(const Reply& reply, int form, HttpAppInfo& app) {
    // The template lets one body read both reply types, which share the field names but not the
    // layout. The form number serves the log line only.
    app.iResGlobalRid = reply.iResGlobalRid;
    app.iForceRegWithWXCode = reply.iForceRegWithWXCode;
    Log::Info(fmt::format("UIPCheckVersion{} iForceRegWithWXCode =  {}", form, app.iForceRegWithWXCode));
}

// Called once the lobby finds the app up to date, when a package left by an earlier update is no
// longer needed. A missing file is the normal case and ends it early.
void DeleteInstalledPackage() {
    const std::string path = PackagePath();
    if (!IOHelper::Exists(path)) return;
    // A file that cannot be deleted must not keep the app from starting.
    Guarded([&] {
        IOHelper::FileDel(path);
        Log::Info("UIPCheckVersion delet apk = " + path);
    });
}

}  // namespace

void UIPCheckVersion::OnCreate() {
    m_goMask = FindPart("Mask", this);
    m_goBackground = FindPart("Background", this);
    m_goBase = FindPart("Base", this);
    m_goContent = FindPart("Content/txt_content", m_goBase);
    m_goConfirm = FindPart("Options/btn_confirm", m_goBase);
    m_goCancel = FindPart("Options/btn_cancel", m_goBase);
    OnClickOf(m_goConfirm, BindWeak(this, &UIPCheckVersion::OnClickConfirm));
    OnClickOf(m_goCancel, BindWeak(this, &UIPCheckVersion::OnClickCancel));

    m_pDownloadOne = AddComponent<DownloadOne>();
    m_pDownloadOne->onSuccess = BindWeak(this, &UIPCheckVersion::OnDownloadOneSuccess);
    m_pDownloadOne->onFailed = BindWeak(this, &UIPCheckVersion::OnDownloadOneFailed);
    m_pDownloadOne->onProgress = BindWeak(this, &UIPCheckVersion::OnDownloadOneProgress);

    LobbyScreen::OnCreate();
    // Hides the three parts, not the panel's own object. OfferUpdate shows them again if there is
    // something to ask.
    SetVisible(false);
}

void UIPCheckVersion::SetContent(const std::string& strContent) {
    SetLabel(m_goContent, strContent);
}

void UIPCheckVersion::SetVisible(bool bVisible) {
    for (const Ref<SceneObject>& part : {m_goMask, m_goBackground, m_goBase}) SetShown(part, bVisible);
}

// The check

void UIPCheckVersion::StartUp(OnCheckVersionDelegate funcCheckVersion) {
    // The callback is stored before the request goes out, because both the reply and the error
    // path call it without a check.
    m_funcCheckVersion = std::move(funcCheckVersion);
    SendCheckVersionMsg();
    if (m_pStartLoading) m_pStartLoading->ShowWaitingStep("正在检查游戏版本，请稍后", 1);
}

void UIPCheckVersion::SendCheckVersionMsg() {
    const HttpAppInfo& app = AppInfo();
    const CheckVersionMsg message{
        .szOsName = PlatformAPI::GetOsName(),
        .iAgentID = app.iAgentID,
        .iVersionNum = app.iVersionNum,
        .iIfWifi = PlatformAPI::GetNetMode() == "WIFI" ? 1 : 2,
        .szPkgName = PlatformAPI::GetSelfPackageName(),
        .szApkSignMd5 = PlatformAPI::GetSelfAppSign(),
        .szTavoId = DeviceInfo("tavoId"),
        .strAndroidId = DeviceInfo("androidId"),
        .strIDFV = DeviceInfo("idfv"),
        .strOAID = DeviceInfo("oaid"),
        .strIDFA = DeviceInfo("idfa"),
    };
    TQHttpLogicLayer::GetInstance()->SendMsg(app.szUrl, message, message.iMsgType);
}

bool UIPCheckVersion::HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) {
    if (!HoldsResult(iLen)) return HandleHttpError(iMsgType, {});
    if (iMsgType == HttpMsgType::CHECK_VERSION_MSG) HandleCheckVersionMsg(pMsg);
    return false;
}

bool UIPCheckVersion::HandleHttpError(int iMsgType, const std::string&) {
    // Replies to other requests pass through here too, and their failure must not end the version
    // check.
    if (iMsgType != HttpMsgType::CHECK_VERSION_MSG) return false;
    const HttpAppInfo& app = AppInfo();
    Log::Error(
        fmt::format("UIPCheckVersion => the lobby at \"{}\" gave no version check reply. That URL is {}: check "
                    "it, and that the lobby runs",
                    app.szUrl, AppConfig::UrlSetting(app, "http_url")));
    if (m_pStartLoading) m_pStartLoading->StopLerpProgress();
    m_funcCheckVersion(RT_NET_ERROR);
    return false;
}

void UIPCheckVersion::HandleCheckVersionMsg(ByteView reply) {
    // The result has to be known before the layout is, so the bytes are first read in the general
    // form. If the result is 0, the same bytes are read again as CheckVersionResOk.
    const auto update = XConvert::ToObject<CheckVersionRes>(reply);
    Log::Info(fmt::format("CHECK_VERSION_MSG iResult={}", update.iResult));
    // A sub game is treated as up to date whatever the lobby says. With a reply of 2, m_iMsgResult
    // becomes 0, so no update is offered and RT_OK follows.
    m_iMsgResult = AppInfo().bIsNbSubGame ? kUpToDate : update.iResult;
    if (m_pStartLoading) m_pStartLoading->ShowFinished();

    // This tests the lobby's own result, not m_iMsgResult, because the layout depends on what was
    // sent. For a sub game that got a 2, the settings must still be read from the general form.
    if (update.iResult == kUpToDate)
        KeepLobbySettings(XConvert::ToObject<CheckVersionResOk>(reply), 1, AppInfo());
    else
        KeepLobbySettings(update, 2, AppInfo());

    if (m_iMsgResult != kUpToDate) return OfferUpdate(update.szMsgText, update.szUpdateURL);
    DeleteInstalledPackage();
    m_funcCheckVersion(RT_OK);
}

void UIPCheckVersion::OfferUpdate(const std::string& strText, const std::string& strUrl) {
    SetVisible(true);
    m_strDownUrl = strUrl;
    SetContent(strText);
    // Only an optional update keeps both buttons. For the other results Cancel disappears and
    // Confirm, now alone, moves to x 0.
    if (m_iMsgResult == kOptionalUpdate) return;
    SetShown(m_goCancel, false);
    MoveToX(m_goConfirm, 0);
}

void UIPCheckVersion::OnClickConfirm() {
    // With a result such as 3 there is nothing to download: the panel only shows the lobby's text,
    // and Confirm means quit.
    if (m_iMsgResult != kOptionalUpdate && m_iMsgResult != kForcedUpdate) return m_funcCheckVersion(RT_QUIT);

    Log::Info("UIPCheckVersion:OnClickConfirm m_strDownUrl = " + m_strDownUrl);
    // On iOS there is no package to fetch. The panel stays visible and no result is reported from
    // here.
    if (PlatformAPI::GetPlatformId() == PlatformAPI::IOS) return PlatformAPI::OpenApp(m_strDownUrl);
    // Comes before StartDown, so that the start of the step is reported ahead of its progress and
    // its end.
    OnDownloadStart();
    m_pDownloadOne->SetUseDplus(AppInfo().DownUseDplus());
    // No real package comes near the bound; a server that sends more, or names no end, must not fill the device.
    m_pDownloadOne->StartDown(m_strDownUrl, PackagePath(), {.maxSize = Settings::GetLimits().maxAppPackageSize});
    SetVisible(false);
}

void UIPCheckVersion::OnClickCancel() {
    // The object is fetched before the callback runs, so the Destroy afterwards does not have to
    // ask this component for it.
    const Ref<SceneObject> panel = Object();
    m_funcCheckVersion(m_iMsgResult == kUpToDate || m_iMsgResult == kOptionalUpdate ? RT_OK : RT_QUIT);
    Destroy(panel);
}

// The download

void UIPCheckVersion::OnDownloadStart() {
    SdkReport::ReportLoadingStart(kDownloadStep);
    if (!m_pStartLoading) return;
    // Sets the bar back to 0, since the version check has already used the same loading UI.
    m_pStartLoading->SetProgressRate(0, 0);
    m_pStartLoading->ShowStep("正在下载最新版本，请稍后", true, true, TipsProgressType::Custom);
}

void UIPCheckVersion::OnDownloadOneProgress(Ref<DownloadOne>, int64_t iDownloadedSize, int64_t iTotalSize) {
    // Kept in a field because the success callback brings no sizes.
    m_fAppTotalSize = Megabytes(iTotalSize);
    const float rate = ProgressOf(iDownloadedSize, iTotalSize);
    // At 0 of 0 bytes nothing is known yet, so no progress is reported, though the loading UI is
    // still updated.
    if (iDownloadedSize != 0 || iTotalSize != 0) SdkReport::ReportLoadingProgress(kDownloadStep, rate);
    if (m_pStartLoading) m_pStartLoading->ShowDownload(rate, Megabytes(iDownloadedSize), m_fAppTotalSize);
}

void UIPCheckVersion::OnDownloadOneSuccess(Ref<DownloadOne>, const std::string&) {
    SdkReport::ReportLoadingEnd(kDownloadStep, 0);
    // Shows the full bar with the total in both places: after a 50 MB download it gets rate 1, 50
    // and 50. If no progress call came before, both sizes are 0.
    if (m_pStartLoading) m_pStartLoading->ShowDownload(1, m_fAppTotalSize, m_fAppTotalSize);
    Log::Info("OnDownloadOneSuccess strApkPath = " + PackagePath());
    if (!PlatformAPI::InstallApp(PackagePath())) m_funcCheckVersion(RT_OK);
}

void UIPCheckVersion::OnDownloadOneFailed(Ref<DownloadOne>, int) {
    // The step ends with 1 here and with 0 on success; the status code itself is not passed on.
    SdkReport::ReportLoadingEnd(kDownloadStep, 1);
    m_funcCheckVersion(RT_DOWN_ERROR);
}

}  // namespace vokri
