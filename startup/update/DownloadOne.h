#pragma once

#include "platform/scene/Component.h"
#include "startup/update/DownloadAttempt.h"

namespace vokri {

/// Downloads one URL to one file, resuming where an earlier attempt or an earlier process stopped, and retrying.
/// The transfer runs on the thread pool; every event is raised on the main thread.
class DownloadOne : public engine::Component {
public:
    enum class ST { ST_NO, ST_DPLUS, ST_CHECK, ST_GET_FILE_LEN, ST_DOWN, ST_FAIL_WAIT_RETRY, ST_DOWN_END };

    // The downloader is idle again when either of the first two is raised.
    Delegate<void(Ref<DownloadOne>, const std::string& strFilePath)> onSuccess;
    /// 1 after a stop (and for an unknown host), 408 for a broken body (one that came too slowly included), else the
    /// HTTP status or an `engine::HttpFailure`, of which 16 also stands for the file system, 17 for a body past its
    /// bound or past the free space (a full file system included), and 11 for one that is not as expected. Only 17 is
    /// not retried, and leaves nothing behind.
    Delegate<void(Ref<DownloadOne>, int iStatusCode)> onFailed;
    Delegate<void(Ref<DownloadOne>, int64_t iDownloadedSize, int64_t iTotalSize)> onProgress;
    /// The bytes gained since the last progress event.
    Delegate<void(Ref<DownloadOne>, int iDownSize)> onProgressStep;

    using Expectation = DownloadAttempt::Expectation;

    // What an interrupted download left is known by its length and URL alone, so it may be of an older version of the
    // file.
    static bool HasLeftover(const std::string& filepath);
    static void DiscardLeftover(const std::string& filepath);

    /// Refused, with an error in the log, while busy. An attempt whose file falls short of `expect` fails, and is
    /// retried as any other. The download, retries included, keeps the limits of the settings as they are now.
    void StartDown(std::string url, std::string filepath, Expectation expect = {});
    /// From this call on the download changes no file. The downloader stays busy until it reports the end.
    void Stop();
    bool IsUsing() const { return m_iState != ST::ST_NO; }

    void SetUseDplus(bool bUseDplus) { m_bUseDplus = bUseDplus; }
    void SetBreakResume(bool bBreakResume) { m_bBreakResume = bBreakResume; }
    void SetIsLogDownloadError(bool bLog) { m_bLogDownloadError = bLog; }
    /// Where the targets begin: the download follows no link below it, and removes what stands in a target's way there.
    /// Unset, that is the target's own folder.
    void SetRootDir(std::string strRootDir) { m_strRootDir = std::move(strRootDir); }
    /// The retries after the first attempt, and the wait before each. Refused while busy.
    void SetFailRetry(int iFailRetryCnt, int iFailRetryWaitMiniSec);
    /// Forgets the last attempt's result, the retries used and the byte counters.
    void ResetData();

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool RefuseWhileBusy(std::string_view operation) const;
    void StartDownTread(const std::string& strUrl, const std::string& strUrlNew, const std::string& strHostName);
    void FollowAttempt();
    void RaiseProgress();
    void RetryStartDown();
    void Finish();

    std::string m_strDownUrl;
    std::string m_strFilePath;
    std::string m_strRootDir;
    Expectation m_expect;
    engine::Settings::Limits m_limits;
    int64_t m_iTotalProgress = 0;
    int64_t m_iCurProgress = 0;
    int64_t m_iLastProgress = 0;
    bool m_bUseDplus = true;
    bool m_bBreakResume = true;
    ST m_iState = ST::ST_NO;
    int m_iErrorCode = 0;
    std::string m_strErroInfo;
    bool m_bLogDownloadError = true;
    int m_iFailRetryCnt = 10;
    int m_iFailRetryWaitMiniSec = 1000;
    int m_iFailHasRetryCnt = 0;
    float m_fFailRetryWaitTime = 0;

    std::shared_ptr<engine::StopGate> m_gate;  ///< Shared by all attempts of one download.
    std::shared_ptr<DownloadAttempt> m_attempt;
};

}  // namespace vokri
