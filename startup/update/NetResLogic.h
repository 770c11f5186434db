#pragma once

#include <any>

#include "startup/update/NetResTool.h"

namespace vokri::GameBase {

class UIPStartLoading;

/// What the driver tells its listener, each with its arguments. All but the last are the events of `NetResTool`.
enum class NetResLogicActions {
    OnStartDownFilesDat,
    OnEndDownFilesDat,   ///< int iResult
    OnStartCheckRes,     ///< int iTotalNum
    OnCheckResProgress,  ///< std::string strResName, int iTotalNum, int iCurNum
    OnEndCheckRes,       ///< int iResult
    OnStartDownFiles,    ///< int iTotalNum, int iTotalSize
    OnDownFileProgress,  ///< int iCurNum, float fTotalPercent
    OnEndDownFiles,      ///< int iResult
    OnStartDeleteRubbish,
    OnEndDeleteRubbish,  ///< int iResult
    OnStartDownLoadZipFile,
    OnDownLoadZipFile,     ///< int64_t iDownloadedSize, int64_t iTotalSize
    OnEndDownLoadZipFile,  ///< int iResult
    OnUnzipStart,          ///< int64_t iEntriesTotal
    OnUnzipProgress,       ///< int64_t iEntries, int64_t iEntriesTotal
    OnUnzipFinished,       ///< int iResult, std::string strErrorInfo, std::string strZipFilePath
    OnNetResEnd,           ///< int iResult, for one module
    OnNetResAllEnd,        ///< int iResult, std::string strError, for the whole run
};

/// `info` is the module started last, and null before the first.
using NetResLogicAction =
    Delegate<void(NetResLogicActions action, const NetResInfo* info, const std::vector<std::any>& args)>;

/// Carries a list of modules through a `NetResTool`, one after the other, and passes what happens on to the loading
/// screen, to analytics and to one listener. The first failure ends the run. After reporting the end of the run the
/// driver destroys itself, and the tool stays on the object; a stop ends nothing.
class NetResLogic : public engine::Component {
public:
    using InfoList = std::vector<std::shared_ptr<NetResInfo>>;

    static constexpr std::string_view TAG = "NetResLogic";

    const NetResLogicAction& LogicAction() const { return m_funcLogicAction; }
    void SetLogicAction(NetResLogicAction action) { m_funcLogicAction = std::move(action); }
    void SetNetResLogicAction(NetResLogicAction action) { SetLogicAction(std::move(action)); }
    /// The screen's repair button is wired to `OnRepairFiles`, and shown in the test environment only.
    void SetUIStartUpLoading(const Ref<UIPStartLoading>& pStartLoading);

    const Ref<vokri::NetResTool>& NetResTool() const { return m_pNetResTool; }
    void SetUseDplus(bool bUseDplus);
    void SetBreakResume(bool bBreakResume, bool bMultiBreakResume);
    void SetMultiThreadNum(int iNum);

    InfoList& NetResInfos() { return m_NetResInfos; }
    /// Takes the list as it is, with any repeated names.
    void SetNetResInfos(InfoList infos) { m_NetResInfos = std::move(infos); }
    // Both ignore a module whose name is listed. A rate of 0 or less stands for the default.
    void AddNetResInfo(std::string moduleName, int resVersionNum, std::string downUrl, int resGlobalRid,
                       int downZipFileNum, float downZipFileRate);
    void AddNetResInfo(std::shared_ptr<NetResInfo> info);
    /// Every module of that name.
    void RemoveNetResInfo(std::string_view moduleName);
    /// The first occurrence of that very record.
    void RemoveNetResInfo(const std::shared_ptr<NetResInfo>& info);
    void ClearNetResInfos() { m_NetResInfos.clear(); }

    /// Goes on with the module after the one started last, even if that one was stopped.
    void StartDown();
    /// From the first module.
    void RestartDown();
    void StopDown();
    /// Destroys the driver without a notification.
    void EndLogic();

    /// Deletes the files of all listed modules and starts over. Does nothing before the first module has started, and
    /// after the end.
    void OnRepairFiles();
    /// Each listed module's directory and packs. The stored markers stay.
    void DeleteAllFiles();

protected:
    void OnCreate() override;

private:
    void Subscribe();
    void StartDownInternal();
    void OnNetResAllEnd(int iResult, const std::string& strError);
    void OnLogicEnd();

    void OnStartDownFilesDat();
    void OnEndDownFilesDat(int iResult);
    void OnStartCheckRes(int iTotalNum);
    void OnCheckResProgress(const std::string& strResName, int iTotalNum, int iCurNum);
    void OnEndCheckRes(int iResult);
    void OnStartDownFiles(int iTotalNum, int iTotalSize);
    void OnDownFileProgress(int iCurNum, float fTotalPercent);
    void OnEndDownFiles(int iResult);
    void OnStartDeleteRubbish();
    void OnEndDeleteRubbish(int iResult);
    void OnStartDownLoadZipFile();
    void OnDownLoadZipFile(int64_t iDownloadedSize, int64_t iTotalSize);
    void OnEndDownLoadZipFile(int iResult);
    void OnUnzipStart(int64_t iEntriesTotal);
    void OnUnzipProgress(int64_t iEntries, int64_t iEntriesTotal);
    void OnUnzipFinished(int iResult, const std::string& strErrorInfo, const std::string& strZipFilePath);
    void OnNetResEnd(int iResult);

    /// Logs "NetResLogic.<step> => strModuleName: <the current module><details>".
    void LogStep(std::string_view step, std::string_view details = {}) const;
    void LogEnd(std::string_view step, int iResult) const;
    void ShowProgress(float fRate, const std::string& strProgress);
    void Notify(NetResLogicActions action, const std::vector<std::any>& args = {});

    NetResLogicAction m_funcLogicAction;
    Ref<vokri::NetResTool> m_pNetResTool;
    bool m_bUseDplus = true;
    bool m_bBreakResume = true;
    bool m_bMultiBreakResume = false;
    Ref<UIPStartLoading> m_pStartLoading;
    InfoList m_NetResInfos;
    int m_CurIndex = 0;  ///< Of the next module to start.
    std::shared_ptr<NetResInfo> m_CurNetResInfo;
    // In megabytes.
    float m_fFilesTotalSize = 0;
    float m_fZipTotalSize = 0;
    int64_t m_iEntriesTotal = 0;
    bool m_bEnded = false;  ///< The component lingers until the end of the frame.
};

}  // namespace vokri::GameBase
