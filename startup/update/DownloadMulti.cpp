/*
 * Works through a queue of files with several downloaders at once, each slot carrying one file at
 * a time. StartDown rewinds the queue and HandOutFiles fills the idle slots; from then on the
 * downloaders' callbacks drive the run, marking a file done and handing out again, restarting it,
 * or ending the run. Slots and the requeued list know files by their place in m_listNeedDown, so
 * both must let go before that list is cleared.
 */
#include "startup/update/DownloadMulti.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/scene/World.h"
#include "startup/update/DownloadAttempt.h"

namespace vokri {

using namespace engine;

namespace {

// Failures 1 and 2 of a file start it again; failure 3 ends the run.
constexpr int kRestartsPerFile = 2;

}  // namespace

void DownloadMulti::SetUseDplus(bool bUseDplus) {
    m_bUseDplus = bUseDplus;
    for (const Slot& slot : m_listDownOne) slot.downloader->SetUseDplus(bUseDplus);
}

void DownloadMulti::SetBreakResume(bool bBreakResume) {
    m_bBreakResume = bBreakResume;
    for (const Slot& slot : m_listDownOne) slot.downloader->SetBreakResume(bBreakResume);
}

void DownloadMulti::SetRootDir(const std::string& strRootDir) {
    m_strRootDir = strRootDir;
    for (const Slot& slot : m_listDownOne) slot.downloader->SetRootDir(strRootDir);
}

void DownloadMulti::SetMultiNum(int iNum) {
    const size_t count = std::max(iNum, 1);
    while (m_listDownOne.size() < count) AddSlot();
    while (m_listDownOne.size() > count) RemoveLastSlot();
    // The slots that stay may be idle with no callback to come, so requeued files are handed out
    // here.
    if (!m_requeued.empty()) HandOutFiles();
}

void DownloadMulti::AddSlot() {
    const Ref<DownloadOne> downloader = AddComponent<DownloadOne>();
    downloader->SetUseDplus(m_bUseDplus);
    downloader->SetBreakResume(m_bBreakResume);
    downloader->SetRootDir(m_strRootDir);

    const Ref self(this);
    downloader->onSuccess = [self](Ref<DownloadOne> slot, const std::string&) {
        if (self) self->OnDownloadOneEnd(slot, DownloadAttempt::kSuccess);
    };
    downloader->onFailed = [self](Ref<DownloadOne> slot, int code) {
        if (self) self->OnDownloadOneEnd(slot, code);
    };
    downloader->onProgress = [self](Ref<DownloadOne> slot, int64_t held, int64_t) {
        if (self) self->OnDownloadOneProgress(slot, held);
    };
    m_listDownOne.push_back({downloader});
}

void DownloadMulti::RemoveLastSlot() {
    const Slot slot = m_listDownOne.back();
    // Off the list first, so that a callback from this downloader finds no slot and touches no
    // file.
    m_listDownOne.pop_back();
    if (slot.file) m_requeued.push_back(*slot.file);
    if (slot.downloader) slot.downloader->Stop();
    Destroy(slot.downloader);
}

DownloadMulti::Slot* DownloadMulti::SlotOf(const Ref<DownloadOne>& downloader) {
    const auto slot = std::ranges::find(m_listDownOne, downloader, &Slot::downloader);
    return slot != m_listDownOne.end() ? &*slot : nullptr;
}

void DownloadMulti::OnDestroy() {
    while (!m_listDownOne.empty()) RemoveLastSlot();
}

void DownloadMulti::Reset() {
    StopDown();
    m_listNeedDown.clear();
    m_batches.clear();
}

void DownloadMulti::AddNeedDownFile(std::string strUrlFull, std::string strFilePath, int64_t iFileSize,
                                    std::optional<std::string> strCrc) {
    DownFileInfo file{std::move(strUrlFull), std::move(strFilePath), 0, iFileSize, 0, false, std::move(strCrc)};
    AddNeedDownFiles(
        1, [iFileSize](size_t) { return iFileSize; }, [file = std::move(file)](size_t) { return file; });
}

// `sizeOf` is used up at once, but `describe` is kept until Reset and may be asked about one file
// repeatedly, so its captures must live as long and its answers stay the same. With one batch
// already queued, three more files get batch 1 and index 0 to 2.
void DownloadMulti::AddNeedDownFiles(size_t count, const std::function<int64_t(size_t)>& sizeOf, Describe describe) {
    const auto batch = static_cast<uint32_t>(m_batches.size());
    m_batches.push_back(std::move(describe));
    m_listNeedDown.reserve(m_listNeedDown.size() + count);
    for (size_t i = 0; i < count; ++i)
        m_listNeedDown.push_back({.iTotalDownSize = sizeOf(i), .batch = batch, .index = static_cast<uint32_t>(i)});
}

DownFileInfo DownloadMulti::Described(size_t file) const {
    const Queued& queued = m_listNeedDown[file];
    DownFileInfo info = m_batches[queued.batch](queued.index);
    info.iFailedCnt = queued.iFailedCnt;
    info.iTotalDownSize = queued.iTotalDownSize;
    info.iHasDownSize = queued.iHasDownSize;
    info.bDownSucceed = queued.bDownSucceed;
    return info;
}

void DownloadMulti::StartDown() {
    if (m_bRunning) return Log::Error("DownloadMulti.StartDown error,the tool is Runing");
    if (m_listDownOne.empty()) AddSlot();
    m_iCurDownIndex = 0;
    m_iCurDownSize = 0;
    m_bRunning = true;
    m_bPause = false;
    HandOutFiles();
}

void DownloadMulti::StopDown() {
    for (Slot& slot : m_listDownOne) {
        // Without a file, a late end or progress from this downloader is no longer counted for the
        // queue.
        slot.file.reset();
        if (slot.downloader) slot.downloader->Stop();
    }
    m_requeued.clear();
    m_bRunning = false;
}

void DownloadMulti::Resume() {
    m_bPause = false;
    // Slots that finished during the pause were left idle. If the last file ended then, success is
    // raised from here.
    HandOutFiles();
}

std::optional<DownFileInfo> DownloadMulti::GetDownFileInfo(std::string_view strUrlFull,
                                                           std::string_view strFilePath) const {
    for (size_t file = 0; file < m_listNeedDown.size(); ++file)
        if (DownFileInfo info = Described(file); info.strUrlFull == strUrlFull && info.strFilePath == strFilePath)
            return info;
    return std::nullopt;
}

DownloadMulti::Progress DownloadMulti::GetDownProgress() const {
    Progress progress{.iTotalFileNum = static_cast<int>(m_listNeedDown.size())};
    for (const Queued& file : m_listNeedDown) {
        progress.iHasDownFileNum += file.bDownSucceed;
        // A finished file counts with its listed size, even if it came out shorter. One finished
        // file of 100 and another of 50 with 20 held give 120 of 150.
        progress.iHasDownSize += file.bDownSucceed ? file.iTotalDownSize : file.iHasDownSize;
        progress.iTotalSize += file.iTotalDownSize;
    }
    return progress;
}

DownloadMulti::Progress DownloadMulti::TakeProgress() {
    Progress progress = GetDownProgress();
    // A restarted file may report fewer bytes than before, so the highest sum is kept: after 120,
    // a sum of 100 is still reported as 120.
    progress.iHasDownSize = m_iCurDownSize = std::max(m_iCurDownSize, progress.iHasDownSize);
    return progress;
}

void DownloadMulti::RaiseProgress() {
    const Progress progress = TakeProgress();
    onProgress(progress.iHasDownFileNum, progress.iTotalFileNum, progress.iHasDownSize, progress.iTotalSize);
}

void DownloadMulti::HandOutFiles() {
    if (!m_bRunning || m_bPause) return;
    const auto allDone = [this] { return std::ranges::all_of(m_listNeedDown, &Queued::bDownSucceed); };

    // An empty queue counts as done too, so StartDown then raises success before it returns.
    if (allDone()) {
        RaiseProgress();
        // The listener may have stopped this run, or begun another.
        if (!m_bRunning || !allDone()) return;
        // Cleared before the event, as StartDown refuses while a run is on and the listener may
        // begin another.
        m_bRunning = false;
        return onSuccess();
    }

    // Called for the mark it keeps: bytes of files just finished must be in it before a start can
    // lower the sum.
    TakeProgress();
    for (Slot& slot : m_listDownOne) {
        if (slot.downloader->IsUsing()) continue;
        std::optional<std::pair<size_t, DownFileInfo>> next = TakeNextFile();
        if (!next) break;
        Start(slot, next->first, std::move(next->second));
    }
}

std::optional<std::pair<size_t, DownFileInfo>> DownloadMulti::TakeNextFile() {
    // Only looked at here and taken below, so a file that waits for its twin stays next in line,
    // and holds back those behind it.
    const size_t next = m_requeued.empty() ? m_iCurDownIndex : m_requeued.back();
    if (next >= m_listNeedDown.size()) return std::nullopt;
    DownFileInfo info = Described(next);

    // A path that is queued twice waits for its twin, as both would write the same temporary file.
    for (const Slot& slot : m_listDownOne)
        if (slot.file && slot.path == info.strFilePath) return std::nullopt;

    if (m_requeued.empty())
        ++m_iCurDownIndex;
    else
        m_requeued.pop_back();
    return std::pair(next, std::move(info));
}

void DownloadMulti::Start(Slot& slot, size_t file, DownFileInfo info) {
    m_listNeedDown[file].bDownSucceed = false;
    slot.file = file;
    slot.url = std::move(info.strUrlFull);
    slot.path = std::move(info.strFilePath);
    // A negative listed size is passed as 0, since a bound below 0 means none in
    // DownloadAttempt::Expectation.
    slot.downloader->StartDown(
        slot.url, slot.path,
        {std::max<int64_t>(info.iTotalDownSize, 0), info.strCrc ? DownloadAttempt::HasCrc(*info.strCrc) : nullptr});
}

void DownloadMulti::OnDownloadOneProgress(const Ref<DownloadOne>& downloader, int64_t held) {
    const Slot* slot = SlotOf(downloader);
    if (!slot || !slot->file) return;
    m_listNeedDown[*slot->file].iHasDownSize = held;
    RaiseProgress();
}

void DownloadMulti::OnDownloadOneEnd(const Ref<DownloadOne>& downloader, int code) {
    Slot* slot = SlotOf(downloader);
    // The slot gives up its file before anything else, or TakeNextFile would still see that path
    // as being written.
    if (const std::optional<size_t> file = slot ? std::exchange(slot->file, std::nullopt) : std::nullopt) {
        if (code != DownloadAttempt::kSuccess) return OnDownloadOneFailed(*slot, *file, code);
        Queued& info = m_listNeedDown[*file];
        info.bDownSucceed = true;
        info.iHasDownSize = info.iTotalDownSize;
    }
    // Also reached by a slot still busy with an earlier run, which is now free for this one.
    HandOutFiles();
}

void DownloadMulti::OnDownloadOneFailed(Slot& slot, size_t file, int code) {
    // A stopped download is neither retried nor logged, but still ends the run.
    if (code != DownloadAttempt::kStopped) {
        // What cannot fit its bound or the device would only fail in the same way again.
        if (code != DownloadAttempt::kTooLarge && ++m_listNeedDown[file].iFailedCnt <= kRestartsPerFile) {
            Log::Warning(fmt::format("DownloadMulti.OnDownloadOneFailed TryAgain iFailedCnt:{}",
                                     m_listNeedDown[file].iFailedCnt));
            return Start(slot, file, Described(file));
        }
        Log::Error("DownloadMulti.OnDownloadOneFailed down failed url:" + Log::Excerpt(Described(file).strUrlFull));
    }
    // The other slots are stopped and the run closed before the listener hears of it, so it may
    // call StartDown at once.
    StopDown();
    onFailed(code);
}

}  // namespace vokri
