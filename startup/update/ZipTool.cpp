/*
 * Unpacks a zip archive on a pool thread and reports on it from the frame loop. StartUnZip makes a
 * job record and, after a delay, hands it to a worker, which publishes its counts and its end
 * through atomics. OnFrame polls them and raises the events, so a delegate never runs on the
 * worker. The record is shared by reference count: StopUnZip drops the tool's share and asks the
 * worker to stop, while the worker's own share keeps the record alive until it returns.
 */
#include "startup/update/ZipTool.h"

#include <fmt/core.h>

#include <atomic>
#include <mutex>

#include "core/files/IOHelper.h"
#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/Zip.h"

namespace vokri {

using namespace engine;

namespace {

constexpr std::string_view kDelayedStart = "LoadAsync";
constexpr float kStartDelay = 1;

}  // namespace

/// The job record that the tool shares with its worker.
struct ZipTool::Extraction {
    explicit Extraction(std::function<ZipSelection()> only) : only(std::move(only)) {}

    void Run(const std::string& archive, const std::string& folder) noexcept {
        const std::lock_guard lock(m_lock);
        try {
            Extract(archive, folder);
        } catch (const std::exception& error) {
            Fail(1,
                 fmt::format("ZipFile.ArchUnZipAll exception strZipFilePath ={}, error = {}", archive, error.what()));
        }
        // Set last, after a failure too: OnFrame reads the result, the text and the skipped count,
        // which are not atomic, only once it has seen this flag.
        done = true;
    }

    void Extract(const std::string& archive, const std::string& folder) {
        if (!File::Exists(archive)) return Fail(1, "ZipFile.ArchUnZipAll failed strZipFilePath =" + archive);
        const std::optional<ZipSelection> selection = only ? std::optional(only()) : std::nullopt;
        const ZipReport report =
            ExtractZip(archive, folder, selection, stop.get_token(), [this](size_t extracted, size_t total) {
                // The total goes first, so that a frame which sees the first extracted entry also
                // sees the total that m_deleUnzipStart passes on.
                m_iEntriesTotal = static_cast<int64_t>(total);
                m_iEntriesExtracted = static_cast<int64_t>(extracted);
            });
        skipped = report.skipped;
        if (!report.errors.empty()) Fail(2, "OnZipError:" + report.errors.front());
    }

    void Fail(int result, std::string text) {
        m_iResult = result;
        m_errInfo = std::move(text);
    }

    /// One archive at a time in the whole process.
    static constinit inline std::mutex m_lock;

    const std::function<ZipSelection()> only;
    std::stop_source stop;
    std::atomic<int64_t> m_iEntriesExtracted = 0;
    std::atomic<int64_t> m_iEntriesTotal = 0;
    int m_iResult = 0;
    std::string m_errInfo;
    size_t skipped = 0;
    std::atomic<bool> done = false;
};

void ZipTool::StartUnZip(std::string_view strZipFilePath, std::string strToDir, bool bCleanRootDir,
                         std::function<ZipSelection()> only) {
    if (m_iState != ST::ST_NO) return ULog::Log(ULog::_ERROR, "ZipTool StartUnZip error is Ziping");
    m_iState = ST::ST_ENTRIING;
    m_iEntriesExtractedPro = 0;
    m_strZipFilePath = Replace(strZipFilePath, "\\", "/");
    m_strToDir = std::move(strToDir);
    m_extraction = std::make_shared<Extraction>(std::move(only));
    if (bCleanRootDir) CleanRootDir();

    CallLater(kDelayedStart, kStartDelay, [this] {
        ThreadPool::Run([extraction = m_extraction, archive = m_strZipFilePath, folder = m_strToDir] {
            extraction->Run(archive, folder);
        });
    });
}

void ZipTool::CleanRootDir() const {
    const std::optional<std::string> directory = Path::Inside(m_strToDir, Path::Stem(m_strZipFilePath));
    if (directory && Folder::Exists(*directory)) IOHelper::DeleteDirectory(*directory);
}

void ZipTool::StopUnZip() {
    m_iState = ST::ST_NO;
    CancelCalls(kDelayedStart);
    if (const std::shared_ptr<Extraction> extraction = std::exchange(m_extraction, nullptr))
        extraction->stop.request_stop();
}

void ZipTool::OnFrame() {
    const std::shared_ptr<Extraction> extraction = m_extraction;
    if (!extraction) return;

    // Read before the counts: once the job is done they no longer change, so the last progress
    // event carries the final count and comes before the finish.
    if (extraction->done) m_iState = ST::ST_WAIT_END;
    RaiseProgress(*extraction);
    if (m_extraction != extraction || m_iState != ST::ST_WAIT_END) return;

    // Idle before the event, so that its handler can start the next archive at once; that would
    // overwrite m_strZipFilePath, hence the copy passed on.
    m_iState = ST::ST_NO;
    m_extraction.reset();
    if (extraction->skipped > 0)
        ULog::Log(ULog::_WARNING, fmt::format("ZipTool skipped {} entries of {} that were not to be written",
                                              extraction->skipped, m_strZipFilePath));
    m_deleUnzipFinished(extraction->m_iResult, extraction->m_errInfo, std::string(m_strZipFilePath));
}

void ZipTool::RaiseProgress(const Extraction& extraction) {
    const int64_t extracted = extraction.m_iEntriesExtracted;
    // Entries extracted between two frames share one event: from 0 to 5, the start is raised and
    // then a single progress of 5, unless the start's handler stopped the tool.
    const int64_t before = std::exchange(m_iEntriesExtractedPro, extracted);
    if (extracted == before) return;
    if (before == 0) m_deleUnzipStart(extraction.m_iEntriesTotal);
    if (m_extraction.get() == &extraction) m_deleUnzipProgress(extracted, extraction.m_iEntriesTotal);
}

}  // namespace vokri
