#pragma once

#include "platform/scene/Component.h"
#include "startup/update/DownloadOne.h"
#include "startup/update/FileList.h"

namespace vokri {

class DownloadMulti;
class ResChecker;
class ZipTool;

/// Keeps one content module in step with the resource server, one step a frame.
///
/// A run downloads the module's file list, checks the local files against it, and fetches what is missing: as the full
/// pack when that is much, as the difference pack when that holds most of it, else file by file. After a pack it
/// downloads the list and checks again, so a bad pack costs time but never leaves a bad module. A run may be stopped or
/// killed at any point; the next one picks up from what is on the disk.
///
/// Each listener may stop the run or start another.
class NetResTool : public engine::Component {
public:
    static constexpr int RT_OK = 0;
    static constexpr int RT_DOWN_FILES_DAT_FAILED = 1;
    static constexpr int RT_DOWN_FILE_FAILED = 2;
    static constexpr int RT_DOWN_STOPED = 3;

    /// Ends every path on the resource server.
    static constexpr std::string_view s_strSuffix = ".pk123";

    enum class RES_ST {
        ST_NO,
        ST_START,
        ST_RELEASE_RES,  ///< Reserved.
        ST_DOWN_FILES_DAT,
        ST_WAIT_DOWN_FILES_DAT,
        ST_RES_CHECK,
        ST_WAIT_RES_CHECK,
        ST_WAIT_DOWN_DIFF_FILES_DAT,
        ST_WAIT_DOWN_ALL,
        ST_WAIT_DOWN_ZIP,
        ST_WAIT_DOWN_DIF_ZIP,
        ST_WAIT_UNZIP,
        ST_DELE_RUBBISH,
    };

    // A phase's `iResult` is 0 for success and 1 for failure unless it says otherwise.
    Delegate<void()> m_OnStartDownFilesDat;
    Delegate<void(int iResult)> m_OnEndDownFilesDat;
    Delegate<void(int iTotalNum)> m_OnStartCheckRes;
    Delegate<void(const std::string& strResName, int iTotalNum, int iCurNum)> m_OnCheckResProgress;
    Delegate<void(int iResult)> m_OnEndCheckRes;
    Delegate<void(int iTotalNum, int iTotalSize)> m_OnStartDownFiles;
    Delegate<void(int iCurNum, float fTotalPercent)> m_OnDownFileProgress;
    Delegate<void(int iResult)> m_OnEndDownFiles;
    Delegate<void()> m_OnStartDeleteRubbish;
    Delegate<void(int iResult)> m_OnEndDeleteRubbish;  ///< Always with 1.
    Delegate<void()> m_OnStartDownLoadZipFile;         ///< Not when a stored pack is reused.
    /// With (0, 0) as soon as a pack is chosen.
    Delegate<void(int64_t iDownloadedSize, int64_t iTotalSize)> m_OnDownLoadZipFile;
    Delegate<void(int iResult)> m_OnEndDownLoadZipFile;
    Delegate<void(int64_t iEntriesTotal)> m_OnUnzipStart;
    Delegate<void(int64_t iEntries, int64_t iEntriesTotal)> m_OnUnzipProgress;
    /// With the result of `ZipTool`.
    Delegate<void(int iResult, const std::string& strErrorInfo, const std::string& strZipFilePath)> m_OnUnzipFinished;
    /// With an `RT_` code. The tool is idle by then.
    Delegate<void(int iResult)> m_OnNetResEnd;

    // The owner sets the first three between `ResetResInfo` and `StartDown`.

    /// The full pack is chosen when more files than this are missing; 0 derives it from the rate.
    int m_iDownZipFileNum = 0;
    float m_iDownZipFileRate = 0.3f;
    /// Goes into every URL to get past caches; 0 or less for none.
    int m_iResGlobalRid = 0;
    /// Background mode: a run ends as soon as a pack is on the disk, and leaves it for the next foreground run.
    bool m_bSilent = false;
    /// Allows the quick scan while the list is that of the last complete run.
    bool m_bQuickCheck = true;

    static std::string GetPlatformName() { return "android"; }
    // Tuning from the stored preferences.
    static float DefaultDownZipFileRate();
    static float DefaultWifiDownZipFileRate();
    static int DefaultDownloadMultiNum();

    /// Stops a running run and describes the next. `strUrl` names the server directory of the module's files; its
    /// packs lie beside that directory. Without `bDownZip` the full pack is not tried.
    void ResetResInfo(std::string strResModuleName, int iVersion, std::string strUrl, bool bDownZip);
    /// Ignored during a run.
    void StartDown();
    /// Ends a run with `RT_DOWN_STOPED`. No worker changes a file afterwards.
    void StopDown();
    bool IsRuning() const { return m_state != RES_ST::ST_NO; }

    void SetUseDplus(bool bUseDplus);
    void SetBreakResume(bool bBreakResume, bool bMultiBreakResume);
    // These three reach the file-by-file download only once one has begun.
    void SetMultiThreadNum(int iNum);
    void Pause();
    void Resume();

    std::string GetUrlFull(std::string_view strFile, std::string_view strCrc = {}) const;
    std::string GetZipUrlFull(std::string_view strSubVersion, bool bDiff) const;
    /// The module directory, ending in "/".
    std::string GetDownPathRoot() const;
    std::string GetDownPathFull(std::string_view strFile) const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// Raises an event and says whether the run that raised it is still going.
    template <class Listener, class... Args>
    bool Raise(const Listener& listener, const Args&... args);

    void ClearOutdatedVersion();
    void DownloadFileList();
    void StartCheck();
    bool CanCheckQuickly() const;
    void DeleteRubbish();
    void EnterDeleteRubbish();
    void OnNetResEnd(int result);
    void StopHelpers();

    void OnResCheckerStart(int total);
    void OnResCheckerProgress(const std::string& name, int total, int current);
    void OnResCheckerEnd(FileList listNeedDown, const std::string& subVersion);
    void OnDownFilesDiffSuccess();

    void Download(const std::string& url, const std::string& path, int retries, bool logFailure,
                  DownloadOne::Expectation expect);
    void OnDownloadOneSuccess(Ref<DownloadOne>, const std::string& path);
    void OnDownloadOneFailed(Ref<DownloadOne>, int code);
    void OnDownloadOneProgress(Ref<DownloadOne>, int64_t held, int64_t total);

    void FetchPack(bool difference);
    void OnPackDownloaded(const std::string& path);
    void OnUnzipStart(int64_t total);
    void OnUnzipProgress(int64_t entries, int64_t total);
    void OnUnzipFinished(int result, const std::string& error, const std::string& path);

    void FetchFileByFile();
    void OnDownloadMultiSuccess();
    void OnDownloadMultiFailed(int code);
    void OnDownloadMultiProgress(int filesDone, int files, int64_t bytesDone, int64_t bytes);

    /// Of this run's sub-pack unless another is named.
    std::string PackPath(std::optional<std::string_view> subVersion = std::nullopt) const;
    int64_t PackBound() const;
    void DiscardPartialPacks() const;
    std::string WithQuery(const std::string& url, std::string_view ridPrefix) const;
    std::string FileListCrc() const;
    void StoreMarkers() const;
    void ForgetFileListCrc() const;

    std::shared_ptr<ResChecker> m_pResChecker;
    Ref<DownloadOne> m_pDownloadOne;
    Ref<DownloadMulti> m_pDownLoadMulti;
    Ref<ZipTool> m_zipTool;
    std::string m_strZipPath;  ///< The last pack extracted in this run.
    std::string m_strResModuleName;
    std::string m_strUrl;
    int m_iVersion = 0;
    bool m_bUseDplus = true;
    bool m_bBreakResume = true;
    bool m_bMultiBreakResume = false;
    RES_ST m_state = RES_ST::ST_NO;
    int m_iResult = RT_OK;
    std::shared_ptr<const FileList> m_listNeedDown = std::make_shared<const FileList>();
    bool m_bHasTryDownZip = false;
    bool m_bHasTryDiff = false;  ///< For the life of the tool, not of a run.
    std::string m_strSubVersion;
    /// Of the list of this pass, filled by the download's worker before it reports success.
    std::shared_ptr<FileListSummary> m_listSummary = std::make_shared<FileListSummary>();
    /// Of the difference list, filled by the download's worker before it reports success.
    std::shared_ptr<CrcByPath> m_differenceList;
    int m_endedRuns = 0;
};

/// One module to update, as owners of a `NetResTool` describe it.
struct NetResInfo {
    std::string strModuleName;
    int iResVersionNum = 0;
    std::string srtDownUrl;
    int iResGlobalRid = 0;
    int iDownZipFileNum = 0;
    float fDownZipFileRate = NetResTool::DefaultDownZipFileRate();
    bool bHasUpdate = false;  ///< The background updater has given it its turn.
    bool bUseDplus = true;
};

}  // namespace vokri
