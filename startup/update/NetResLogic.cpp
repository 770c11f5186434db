/*
 * Updates a list of resource modules one after another through a single NetResTool, which is
 * loaded with each module's version, URL and pack thresholds in turn. StartDownInternal starts the
 * module at m_CurIndex and moves the index on; the tool's closing event returns to OnNetResEnd,
 * which starts the next module or ends the run at the first failure. The events in between are
 * relayed to the loading screen, the loading report and the listener. A finished or failed run
 * destroys this component, whereas a stopped one leaves it standing, so that a repair can delete
 * the files and begin again.
 */
#include "startup/update/NetResLogic.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/io/File.h"
#include "platform/scene/BindWeak.h"
#include "startup/analytics/SdkReport.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/UIPStartLoading.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;
using enum LoadingType;
using Action = NetResLogicActions;
using Tool = vokri::NetResTool;

namespace {

/// Apps up to this version never choose a pack by themselves.
constexpr int kLastVersionWithoutPacks = 570;
constexpr int kNeverAPack = 100'000'000;

void LogDebug(std::string_view text) {
    ULog::Log(ULog::_DEBUG, text);
}

}  // namespace

void NetResLogic::OnCreate() {
    LogDebug("NetResLogic.OnCreate");
    m_pNetResTool = AddComponent<Tool>();
    Subscribe();

    // For whoever uses the tool directly: each module of ours brings its own threshold.
    if (AppInfo().iVersionNum > kLastVersionWithoutPacks) {
        m_pNetResTool->m_iDownZipFileNum = 0;
        // The network mode is read once, at creation; a later change of network leaves this rate
        // as it is.
        m_pNetResTool->m_iDownZipFileRate =
            PlatformAPI::GetNetMode() == "WIFI" ? Tool::DefaultWifiDownZipFileRate() : Tool::DefaultDownZipFileRate();
    } else {
        m_pNetResTool->m_iDownZipFileNum = kNeverAPack;
    }

    // Hands over what was set before the tool existed: until then these two setters store their
    // values and skip the tool.
    SetUseDplus(m_bUseDplus);
    SetBreakResume(m_bBreakResume, m_bMultiBreakResume);
    SetMultiThreadNum(Tool::DefaultDownloadMultiNum());
}

void NetResLogic::Subscribe() {
    // The bindings are weak because OnLogicEnd destroys this component without clearing the tool's
    // slots.
    Tool& tool = *m_pNetResTool;
    tool.m_OnStartDownFilesDat = BindWeak(this, &NetResLogic::OnStartDownFilesDat);
    tool.m_OnEndDownFilesDat = BindWeak(this, &NetResLogic::OnEndDownFilesDat);
    tool.m_OnStartCheckRes = BindWeak(this, &NetResLogic::OnStartCheckRes);
    tool.m_OnCheckResProgress = BindWeak(this, &NetResLogic::OnCheckResProgress);
    tool.m_OnEndCheckRes = BindWeak(this, &NetResLogic::OnEndCheckRes);
    tool.m_OnStartDownFiles = BindWeak(this, &NetResLogic::OnStartDownFiles);
    tool.m_OnDownFileProgress = BindWeak(this, &NetResLogic::OnDownFileProgress);
    tool.m_OnEndDownFiles = BindWeak(this, &NetResLogic::OnEndDownFiles);
    tool.m_OnStartDeleteRubbish = BindWeak(this, &NetResLogic::OnStartDeleteRubbish);
    tool.m_OnEndDeleteRubbish = BindWeak(this, &NetResLogic::OnEndDeleteRubbish);
    tool.m_OnStartDownLoadZipFile = BindWeak(this, &NetResLogic::OnStartDownLoadZipFile);
    tool.m_OnDownLoadZipFile = BindWeak(this, &NetResLogic::OnDownLoadZipFile);
    tool.m_OnEndDownLoadZipFile = BindWeak(this, &NetResLogic::OnEndDownLoadZipFile);
    tool.m_OnUnzipStart = BindWeak(this, &NetResLogic::OnUnzipStart);
    tool.m_OnUnzipProgress = BindWeak(this, &NetResLogic::OnUnzipProgress);
    tool.m_OnUnzipFinished = BindWeak(this, &NetResLogic::OnUnzipFinished);
    tool.m_OnNetResEnd = BindWeak(this, &NetResLogic::OnNetResEnd);
}

void NetResLogic::SetUIStartUpLoading(const Ref<UIPStartLoading>& pStartLoading) {
    m_pStartLoading = pStartLoading;
    // A run without a screen is allowed, which is why the handlers test this pointer before they
    // use it.
    if (!m_pStartLoading) return;
    m_pStartLoading->SetShowRepair(AppInfo().strAppSection == "test");
    m_pStartLoading->SetRepairCallback(BindWeak(this, &NetResLogic::OnRepairFiles));
}

void NetResLogic::SetUseDplus(bool bUseDplus) {
    m_bUseDplus = bUseDplus;
    if (m_pNetResTool) m_pNetResTool->SetUseDplus(bUseDplus);
}

void NetResLogic::SetBreakResume(bool bBreakResume, bool bMultiBreakResume) {
    m_bBreakResume = bBreakResume;
    m_bMultiBreakResume = bMultiBreakResume;
    if (m_pNetResTool) m_pNetResTool->SetBreakResume(bBreakResume, bMultiBreakResume);
}

void NetResLogic::SetMultiThreadNum(int iNum) {
    // Nothing is stored here, unlike in the two setters above: a call before OnCreate has no
    // effect, and a later one replaces the default that OnCreate sets.
    if (m_pNetResTool) m_pNetResTool->SetMultiThreadNum(iNum);
}

// The module list

void NetResLogic::AddNetResInfo(std::string moduleName, int resVersionNum, std::string downUrl, int resGlobalRid,
                                int downZipFileNum, float downZipFileRate) {
    NetResInfo info{std::move(moduleName), resVersionNum, std::move(downUrl), resGlobalRid, downZipFileNum};
    // Zero or less means that no rate was given, and the record then keeps the default of
    // NetResInfo.
    if (downZipFileRate > 0) info.fDownZipFileRate = downZipFileRate;
    AddNetResInfo(std::make_shared<NetResInfo>(std::move(info)));
}

void NetResLogic::AddNetResInfo(std::shared_ptr<NetResInfo> info) {
    // The first record of a name wins and a second is dropped without a word, so a changed module
    // has to be removed before it is added again. The pointer must not be null.
    if (std::ranges::count(m_NetResInfos, info->strModuleName, &NetResInfo::strModuleName) == 0)
        m_NetResInfos.push_back(std::move(info));
}

void NetResLogic::RemoveNetResInfo(std::string_view moduleName) {
    // The name may be that of a record which is about to go.
    std::erase_if(m_NetResInfos,
                  [name = std::string(moduleName)](const auto& info) { return info->strModuleName == name; });
}

void NetResLogic::RemoveNetResInfo(const std::shared_ptr<NetResInfo>& info) {
    // Compares the pointers, not the names: an equal record held by another pointer does not
    // match, and nothing is removed.
    if (const auto found = std::ranges::find(m_NetResInfos, info); found != m_NetResInfos.end())
        m_NetResInfos.erase(found);
}

// The run

void NetResLogic::StartDown() {
    LogDebug("NetResLogic.StartDown");
    if (m_pStartLoading) {
        m_pStartLoading->SetProgressRate(0, 0);
        m_pStartLoading->ShowStep("", false, false, TipsProgressType::Custom);
    }
    StartDownInternal();
}

void NetResLogic::RestartDown() {
    LogDebug("NetResLogic.RestartDown");
    // StartDown alone goes on behind the module started last, and after the last module it would
    // report success at once.
    m_CurIndex = 0;
    StartDown();
}

void NetResLogic::StopDown() {
    LogStep("StopDown");
    SdkReport::ResetLoadingSuperProperties();
    m_pNetResTool->StopDown();
}

void NetResLogic::EndLogic() {
    // Ends the driver without raising OnNetResAllEnd and without showing the screen as finished; a
    // caller that needs either has to see to it.
    LogDebug("NetResLogic.EndLogic");
    OnLogicEnd();
}

void NetResLogic::StartDownInternal() {
    // With two modules, the first start leaves the index at 1 and the second leaves it at 2, where
    // the next call ends the run. An empty list gets here at once and counts as a success.
    if (m_CurIndex >= std::ssize(m_NetResInfos)) {
        LogDebug("NetResLogic.StartDownInternal");
        return OnNetResAllEnd(Tool::RT_OK, "更新成功");
    }

    // Shared ownership keeps the record for the logs and for Notify, even if it is taken off the
    // list while its module runs.
    m_CurNetResInfo = m_NetResInfos[m_CurIndex];
    // A copy, so that a listener which changes the record during the calls below cannot leave the
    // tool with settings from before and after the change.
    const NetResInfo module = *m_CurNetResInfo;
    LogStep("StartDownInternal");
    SdkReport::SetLoadingExtension1(module.strModuleName);

    Tool& tool = *m_pNetResTool;
    tool.ResetResInfo(module.strModuleName, module.iResVersionNum, module.srtDownUrl, true);
    tool.m_iResGlobalRid = module.iResGlobalRid;
    tool.m_iDownZipFileNum = module.iDownZipFileNum;
    tool.m_iDownZipFileRate = module.fDownZipFileRate;
    tool.StartDown();
    ++m_CurIndex;
}

void NetResLogic::OnNetResEnd(int iResult) {
    LogEnd("OnNetResEnd", iResult);
    Notify(Action::OnNetResEnd, {iResult});
    // The listener may have ended the driver or started over.
    if (m_bEnded || IsDestroyed() || m_pNetResTool->IsRuning()) return;

    if (iResult == Tool::RT_OK)
        StartDownInternal();
    else
        OnNetResAllEnd(iResult, "更新资源失败");
}

void NetResLogic::OnNetResAllEnd(int iResult, const std::string& strError) {
    LogDebug(fmt::format("{}.OnNetResAllEnd => iResult: {}, strError: {}", TAG, iResult, strError));
    // A stop is not an end: the listener has had OnNetResEnd with this result, but the screen is
    // not finished and the driver is kept, which OnRepairFiles relies on to start again.
    if (iResult == Tool::RT_DOWN_STOPED) return;

    if (m_pStartLoading) m_pStartLoading->ShowFinished();
    // Told before OnLogicEnd, while the driver and its current module can still be used.
    Notify(Action::OnNetResAllEnd, {iResult, strError});
    OnLogicEnd();
}

void NetResLogic::OnLogicEnd() {
    LogDebug("NetResLogic.OnLogicEnd");
    SdkReport::ResetLoadingSuperProperties();
    // Set before the destruction because a listener may call EndLogic from within Notify:
    // OnNetResEnd, further up the call stack, then sees the flag and starts no further module. It
    // also turns away a late repair.
    m_bEnded = true;
    Destroy(this);
}

// The repair

void NetResLogic::OnRepairFiles() {
    // Starting over on a list that is still empty would report a success and skip the update.
    if (!m_CurNetResInfo || m_bEnded) return;
    LogStep("RepairFiles");
    try {
        // Stopped before anything is deleted, or the running update could write into the
        // directories while they are being removed.
        StopDown();
        DeleteAllFiles();
    } catch (const std::exception& error) {
        // An exception from stopping or deleting skips RestartDown, so no new run begins on a set
        // of files that is only partly removed; the run is handed to OnNetResAllEnd with -1
        // instead.
        ULog::Log(ULog::_ERROR, fmt::format("NetResLogic => RepairFiles exception. {}", error.what()));
        return OnNetResAllEnd(-1, "修复资源异常");
    }
    RestartDown();
}

void NetResLogic::DeleteAllFiles() {
    LogStep("DeleteAllFiles");
    // Goes through the full list, not just the current module, because RestartDown begins again
    // with the first one.
    for (const std::shared_ptr<NetResInfo>& module : m_NetResInfos) {
        // A name that leads elsewhere has no files: the tool refuses it too.
        const std::optional<std::string> path = Path::Inside(PlatformAPI::GetAssetDownPath(), module->strModuleName);
        if (!path) continue;
        IOHelper::DeleteDirectory(*path);
        // The packs lie beside the module directory, not in it. For a directory "abc" this removes
        // abc.zip, abc.zip.tmp and abc.zip.tmp.info, and the same three for abc_init.zip. A
        // partial download left here could be resumed by the next run instead of being fetched
        // anew.
        for (const char* pack : {".zip", "_init.zip"})
            for (const char* stage : {"", ".tmp", ".tmp.info"}) IOHelper::FileDel(*path + pack + stage);
    }
}

// The tool's events. Each is logged, measured, shown and passed on, in that order.

void NetResLogic::LogStep(std::string_view step, std::string_view details) const {
    // Before the first module is started the name is empty. The details are appended as they are,
    // so callers begin them with a comma and a space.
    const std::string module = m_CurNetResInfo ? m_CurNetResInfo->strModuleName : "";
    LogDebug(fmt::format("{}.{} => strModuleName: {}{}", TAG, step, module, details));
}

void NetResLogic::LogEnd(std::string_view step, int iResult) const {
    LogStep(step, fmt::format(", iResult: {}", iResult));
}

void NetResLogic::ShowProgress(float fRate, const std::string& strProgress) {
    if (!m_pStartLoading) return;
    m_pStartLoading->SetProgressRate(fRate, 0);
    m_pStartLoading->SetTipsProgress(strProgress);
}

void NetResLogic::Notify(Action action, const std::vector<std::any>& args) {
    // The listener may replace the list and start another module.
    const std::shared_ptr<NetResInfo> module = m_CurNetResInfo;
    // The listener gets a bare pointer, kept valid by the local copy for the length of this call;
    // it is null when the run ends on a list that was empty from the start. The action decides the
    // number, order and types of the arguments, and std::any gives a value back only as its exact
    // type: a size passed as int64_t cannot be read as int.
    m_funcLogicAction(action, module.get(), args);
}

void NetResLogic::OnStartDownFilesDat() {
    LogStep("OnStartDownFilesDat");
    SdkReport::ReportLoadingStart(loading_download_diff_file);
    if (m_pStartLoading) m_pStartLoading->ShowWaitingStep("正在下载校验文件，请稍后", 2);
    Notify(Action::OnStartDownFilesDat);
}

void NetResLogic::OnEndDownFilesDat(int iResult) {
    LogEnd("OnEndDownFilesDat", iResult);
    SdkReport::ReportLoadingEnd(loading_download_diff_file, iResult);
    // The bar is filled after a failure too; the result itself reaches the report and the
    // listener.
    if (m_pStartLoading) m_pStartLoading->SetProgressRate(1, 0);
    Notify(Action::OnEndDownFilesDat, {iResult});
}

void NetResLogic::OnStartCheckRes(int iTotalNum) {
    LogStep("OnStartCheckRes", fmt::format(", iTotalNum: {}", iTotalNum));
    SdkReport::ReportLoadingStart(loading_check_res_update);
    if (m_pStartLoading) {
        m_pStartLoading->SetTotalProgressCount(static_cast<float>(iTotalNum));
        m_pStartLoading->ShowStep("正在校验资源版本，请稍后", true, true, TipsProgressType::Custom);
    }
    Notify(Action::OnStartCheckRes, {iTotalNum});
}

void NetResLogic::OnCheckResProgress(const std::string& strResName, int iTotalNum, int iCurNum) {
    const float rate = ProgressOf(iCurNum, iTotalNum);
    SdkReport::ReportLoadingProgress(loading_check_res_update, rate);
    if (m_pStartLoading) {
        // The screen takes the plain count, to be set against the total from OnStartCheckRes,
        // while the report takes the fraction. With 50 of 200 files checked, the count is 50, the
        // fraction 0.25 and the text "25%".
        m_pStartLoading->SetCurrentProgressCount(static_cast<float>(iCurNum), 0);
        m_pStartLoading->SetTipsProgress(fmt::format("{}%", ToInt<int>(rate * 100)));
    }
    Notify(Action::OnCheckResProgress, {strResName, iTotalNum, iCurNum});
}

void NetResLogic::OnEndCheckRes(int iResult) {
    LogEnd("OnEndCheckRes", iResult);
    SdkReport::ReportLoadingEnd(loading_check_res_update, iResult);
    ShowProgress(1, "100%");
    Notify(Action::OnEndCheckRes, {iResult});
}

void NetResLogic::OnStartDownFiles(int iTotalNum, int iTotalSize) {
    LogStep("OnStartDownFiles", fmt::format(", iTotalNum: {}, iTotalSize: {}", iTotalNum, iTotalSize));
    // Kept for the later events, which bring no size. A negative total counts as 0, and
    // OnDownFileProgress takes 0 to mean that there is nothing to show.
    m_fFilesTotalSize = Megabytes(std::max(iTotalSize, 0));
    if (iTotalSize > 0) {
        SdkReport::ReportLoadingStart(loading_download_files);
        if (m_pStartLoading) {
            m_pStartLoading->ShowStep("正在下载资源文件，请稍后", true, true, TipsProgressType::Custom);
            m_pStartLoading->ShowDownload(0, 0, m_fFilesTotalSize);
        }
    }
    Notify(Action::OnStartDownFiles, {iTotalNum, iTotalSize});
}

void NetResLogic::OnDownFileProgress(int iCurNum, float fTotalPercent) {
    // The counterpart of the size test in OnStartDownFiles: where that one began no step, no
    // progress is reported for it either. The listener is told in both cases.
    if (m_fFilesTotalSize > 0) {
        SdkReport::ReportLoadingProgress(loading_download_files, fTotalPercent);
        // The amount is worked out from the fraction, as the event brings no byte count: at 0.25
        // of 40 MB the screen shows 10 of 40.
        if (m_pStartLoading)
            m_pStartLoading->ShowDownload(fTotalPercent, m_fFilesTotalSize * fTotalPercent, m_fFilesTotalSize);
    }
    Notify(Action::OnDownFileProgress, {iCurNum, fTotalPercent});
}

void NetResLogic::OnEndDownFiles(int iResult) {
    LogEnd("OnEndDownFiles", iResult);
    SdkReport::ReportLoadingEnd(loading_download_files, iResult);
    if (m_pStartLoading) m_pStartLoading->ShowDownload(1, m_fFilesTotalSize, m_fFilesTotalSize);
    Notify(Action::OnEndDownFiles, {iResult});
}

void NetResLogic::OnStartDeleteRubbish() {
    LogStep("OnStartDeleteRubbish");
    // This step is shown and passed on, but has no start or end in the loading report.
    if (m_pStartLoading) m_pStartLoading->ShowWaitingStep("正在清理废弃资源，请稍后", 2);
    Notify(Action::OnStartDeleteRubbish);
}

void NetResLogic::OnEndDeleteRubbish(int iResult) {
    LogEnd("OnEndDeleteRubbish", iResult);
    if (m_pStartLoading) m_pStartLoading->SetProgressRate(1, 0);
    Notify(Action::OnEndDeleteRubbish, {iResult});
}

void NetResLogic::OnStartDownLoadZipFile() {
    LogStep("OnStartDownLoadZipFile");
    SdkReport::ReportLoadingStart(loading_download_zip);
    if (m_pStartLoading) m_pStartLoading->ShowStep("正在下载资源包，请稍后", true, true, TipsProgressType::Custom);
    Notify(Action::OnStartDownLoadZipFile);
}

void NetResLogic::OnDownLoadZipFile(int64_t iDownloadedSize, int64_t iTotalSize) {
    // The start event brings no size and the end event just a result, so the total is taken from
    // each progress event and kept for OnEndDownLoadZipFile.
    m_fZipTotalSize = Megabytes(iTotalSize);
    const float rate = ProgressOf(iDownloadedSize, iTotalSize);
    // An event with both sizes at 0 tells nothing about the progress and is left out of the
    // report; the screen and the listener get it all the same.
    if (iDownloadedSize != 0 || iTotalSize != 0) SdkReport::ReportLoadingProgress(loading_download_zip, rate);
    if (m_pStartLoading) m_pStartLoading->ShowDownload(rate, Megabytes(iDownloadedSize), m_fZipTotalSize);
    Notify(Action::OnDownLoadZipFile, {iDownloadedSize, iTotalSize});
}

void NetResLogic::OnEndDownLoadZipFile(int iResult) {
    LogEnd("OnEndDownLoadZipFile", iResult);
    SdkReport::ReportLoadingEnd(loading_download_zip, iResult);
    if (m_pStartLoading) m_pStartLoading->ShowDownload(1, m_fZipTotalSize, m_fZipTotalSize);
    Notify(Action::OnEndDownLoadZipFile, {iResult});
}

void NetResLogic::OnUnzipStart(int64_t iEntriesTotal) {
    LogStep("OnUnzipStart", fmt::format(", iEntriesTotal: {}", iEntriesTotal));
    SdkReport::ReportLoadingStart(loading_unzip);
    // Kept for the closing text, because OnUnzipFinished is not given the number of entries.
    m_iEntriesTotal = iEntriesTotal;
    if (m_pStartLoading) {
        m_pStartLoading->SetProgressRate(0, 0);
        m_pStartLoading->ShowStep("正在释放资源，请稍后（本过程不消耗流量）", true, true, TipsProgressType::Custom);
    }
    Notify(Action::OnUnzipStart, {iEntriesTotal});
}

void NetResLogic::OnUnzipProgress(int64_t iEntries, int64_t iEntriesTotal) {
    const float rate = ProgressOf(iEntries, iEntriesTotal);
    SdkReport::ReportLoadingProgress(loading_unzip, rate);
    ShowProgress(rate, fmt::format("{}/{}", iEntries, iEntriesTotal));
    Notify(Action::OnUnzipProgress, {iEntries, iEntriesTotal});
}

void NetResLogic::OnUnzipFinished(int iResult, const std::string& strErrorInfo, const std::string& strZipFilePath) {
    LogStep("OnUnzipFinished",
            fmt::format(", iResult: {}, strErrorInfo: {}, strZipFilePath: {}", iResult, strErrorInfo, strZipFilePath));
    SdkReport::ReportLoadingEnd(loading_unzip, iResult);
    // The one argument is used twice, so 120 entries read "120/120". This is also shown when the
    // unpacking failed.
    ShowProgress(1, fmt::format("{0}/{0}", m_iEntriesTotal));
    Notify(Action::OnUnzipFinished, {iResult, strErrorInfo, strZipFilePath});
}

}  // namespace vokri::GameBase
