#pragma once

#include <functional>

#include "startup/update/DownloadOne.h"

namespace vokri {

/// One file in the queue of a `DownloadMulti`.
struct DownFileInfo {
    std::string strUrlFull;
    std::string strFilePath;
    int16_t iFailedCnt = 0;
    int64_t iTotalDownSize = 0;  ///< As listed; the file may be no longer.
    int64_t iHasDownSize = 0;
    bool bDownSucceed = false;
    std::optional<std::string> strCrc;  ///< The CRC text that the file must have, when known.
};

/// Fetches a queue of files through a fixed number of `DownloadOne` slots on its own object. A file that fails is
/// started twice more before the whole run fails, unless it cannot fit its bound or the device. A queued file costs a
/// few bytes until it is started: only then are its URL and path made.
class DownloadMulti : public engine::Component {
public:
    struct Progress {
        int iHasDownFileNum = 0;
        int iTotalFileNum = 0;
        int64_t iHasDownSize = 0;
        int64_t iTotalSize = 0;
    };

    // The run is over when either of the first two is raised.
    Delegate<void()> onSuccess;
    Delegate<void(int iStatusCode)> onFailed;
    /// The bytes done never fall within a run.
    Delegate<void(int iHasDownFileNum, int iTotalFileNum, int64_t iHasDownSize, int64_t iTotalSize)> onProgress;

    void SetUseDplus(bool bUseDplus);
    void SetBreakResume(bool bBreakResume);
    /// As `DownloadOne::SetRootDir`, for every slot.
    void SetRootDir(const std::string& strRootDir);
    /// At least one slot stays. The files of removed slots go back into the queue.
    void SetMultiNum(int iNum);

    /// Empties the queue and ends the run without an event.
    void Reset();
    /// A file that is longer than `iFileSize`, or has another CRC text than `strCrc`, fails.
    void AddNeedDownFile(std::string strUrlFull, std::string strFilePath, int64_t iFileSize,
                         std::optional<std::string> strCrc = std::nullopt);
    /// Says what the file at a place in a batch is; the failure count and byte counts of its answer are not used.
    using Describe = std::function<DownFileInfo(size_t index)>;
    /// Queues `count` files at once, each with its listed size from `sizeOf`, and described only as it is started.
    void AddNeedDownFiles(size_t count, const std::function<int64_t(size_t index)>& sizeOf, Describe describe);

    void StartDown();
    /// Ends the run without an event.
    void StopDown();
    /// No further file is started; running transfers go on.
    void Pause() { m_bPause = true; }
    void Resume();
    bool IsRunning() const { return m_bRunning; }

    /// Nothing when it is not queued.
    std::optional<DownFileInfo> GetDownFileInfo(std::string_view strUrlFull, std::string_view strFilePath) const;
    Progress GetDownProgress() const;

protected:
    void OnDestroy() override;

private:
    struct Slot {
        Ref<DownloadOne> downloader;
        /// Its place in the queue of this run. A slot still busy with an earlier run has none, and is not heard.
        std::optional<size_t> file;
        std::string url, path;  ///< Of that file.
    };

    /// What the queue holds of a file.
    struct Queued {
        int64_t iTotalDownSize = 0;
        int64_t iHasDownSize = 0;
        uint32_t batch = 0;  ///< Which `Describe` names it, and as which of its batch.
        uint32_t index = 0;
        int16_t iFailedCnt = 0;
        bool bDownSucceed = false;
    };

    void AddSlot();
    void RemoveLastSlot();
    Slot* SlotOf(const Ref<DownloadOne>& downloader);

    void HandOutFiles();
    DownFileInfo Described(size_t file) const;
    std::optional<std::pair<size_t, DownFileInfo>> TakeNextFile();
    void Start(Slot& slot, size_t file, DownFileInfo info);
    Progress TakeProgress();
    void RaiseProgress();

    void OnDownloadOneProgress(const Ref<DownloadOne>& downloader, int64_t held);
    void OnDownloadOneEnd(const Ref<DownloadOne>& downloader, int code);
    void OnDownloadOneFailed(Slot& slot, size_t file, int code);

    std::vector<Queued> m_listNeedDown;
    std::vector<Describe> m_batches;
    std::vector<Slot> m_listDownOne;
    std::vector<size_t> m_requeued;  ///< Handed out again before any new file.
    bool m_bUseDplus = true;
    bool m_bBreakResume = true;
    std::string m_strRootDir;
    bool m_bRunning = false;
    bool m_bPause = false;
    size_t m_iCurDownIndex = 0;
    int64_t m_iCurDownSize = 0;
};

}  // namespace vokri
