/*
 * Steps one download through its states, frame by frame. StartDown stores the order and, where
 * wanted, has the host resolved first; StartDownTread then hands a DownloadAttempt to the thread
 * pool. From there OnFrame polls the attempt and turns its stage and byte counts into m_iState and
 * the progress events. A failed attempt is followed by a wait and a new attempt, while the stop
 * gate is kept for the entire download, so that a stop ends the retries as well. Finish goes idle
 * and then raises the result.
 */
#include "startup/update/DownloadOne.h"

#include <fmt/core.h>

#include "core/diagnostics/DefineUtil.h"
#include "core/log/ULog.h"
#include "network/http/HTTPDPlus.h"
#include "platform/base/EnumName.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/Url.h"
#include "platform/scene/World.h"

namespace vokri {

using namespace engine;

bool DownloadOne::HasLeftover(const std::string& filepath) {
    return File::Exists(DownloadAttempt::TemporaryPathOf(filepath));
}

void DownloadOne::DiscardLeftover(const std::string& filepath) {
    File::TryRemove(DownloadAttempt::TemporaryPathOf(filepath));
    File::TryRemove(DownloadAttempt::LengthPathOf(filepath));
}

void DownloadOne::StartDown(std::string url, std::string filepath, Expectation expect) {
    if (RefuseWhileBusy("StartDown")) return;
    m_strDownUrl = std::move(url);
    m_strFilePath = std::move(filepath);
    m_expect = std::move(expect);
    m_limits = Settings::GetLimits();
    // Each download gets a new gate: one left stopped by an earlier download would make
    // FollowAttempt refuse the retries.
    m_gate = std::make_shared<StopGate>();
    ResetData();
    // Busy from here on, before there is an attempt, so a second StartDown during the host lookup
    // is refused.
    m_iState = ST::ST_DPLUS;

    // The resolver throws for a URL that it cannot parse; the attempt reports that as a failure instead.
    if (!m_bUseDplus || !Url::Parse(m_strDownUrl)) return StartDownTread(m_strDownUrl, m_strDownUrl, "");
    HTTPDPlus::GetInstance()->GetDPlusIPArr(m_strDownUrl, [self = Ref(this)](const auto&... answer) {
        if (self) self->StartDownTread(answer...);
    });
}

void DownloadOne::Stop() {
    // The state stays as it is: the end still comes through FollowAttempt and Finish. While idle
    // there may be no gate yet, hence the test.
    if (IsUsing()) m_gate->Stop();
}

void DownloadOne::SetFailRetry(int iFailRetryCnt, int iFailRetryWaitMiniSec) {
    if (RefuseWhileBusy("SetFailRetry")) return;
    m_iFailRetryCnt = iFailRetryCnt;
    m_iFailRetryWaitMiniSec = iFailRetryWaitMiniSec;
}

void DownloadOne::ResetData() {
    m_iErrorCode = 0;
    m_strErroInfo.clear();
    m_iFailHasRetryCnt = 0;
    m_fFailRetryWaitTime = 0;
    m_iTotalProgress = m_iCurProgress = m_iLastProgress = 0;
}

bool DownloadOne::RefuseWhileBusy(std::string_view operation) const {
    if (IsUsing())
        ULog::Log(ULog::_ERROR, fmt::format("DownloadOne:{} error m_iState = {}", operation, EnumName(m_iState)));
    return IsUsing();
}

void DownloadOne::StartDownTread(const std::string& strUrl, const std::string& strUrlNew,
                                 const std::string& strHostName) {
    ULog::Log(ULog::_DEBUG, fmt::format("DownloadOne.StartDownTread => strUrl: {}, strUrlNew: {}, strHostName: {}",
                                        Log::Excerpt(strUrl), Log::Excerpt(strUrlNew), strHostName));
    m_iState = ST::ST_CHECK;
    m_attempt =
        std::make_shared<DownloadAttempt>(DownloadAttempt::Order{strUrlNew, strHostName, m_strFilePath, m_strRootDir,
                                                                 m_bBreakResume, m_strDownUrl, m_expect, m_limits},
                                          m_gate);
    // The task shares ownership of the attempt, which therefore outlives this component if that is
    // destroyed during the transfer.
    ThreadPool::Run([attempt = m_attempt] { attempt->Run(); });
}

void DownloadOne::OnFrame() {
    if (m_attempt) FollowAttempt();

    switch (m_iState) {
        case ST::ST_DOWN: RaiseProgress(); break;
        case ST::ST_FAIL_WAIT_RETRY:
            m_fFailRetryWaitTime -= Time::Delta();
            if (m_fFailRetryWaitTime <= 0) RetryStartDown();
            break;
        case ST::ST_DOWN_END:
            // The last bytes may have come since the previous frame, and Finish clears the
            // counters. A progress listener may also destroy this component, which is tested
            // before going on.
            RaiseProgress();
            if (!IsDestroyed()) Finish();
            break;
        default: break;
    }
}

void DownloadOne::OnDestroy() {
    Stop();
}

void DownloadOne::FollowAttempt() {
    // Read before the counters, so that Done is not paired with a byte count taken before the end.
    const DownloadAttempt::Stage stage = m_attempt->GetStage();
    if (const int64_t held = m_attempt->Held(); held > 0) {
        m_iCurProgress = held;
        // Bytes from an earlier attempt are not counted as gained: resumed at 600 with 700 held,
        // the step event reports 100.
        m_iLastProgress = std::max(m_iLastProgress, m_attempt->ResumedAt());
        m_iTotalProgress = std::max(m_attempt->Total(), held);
    }

    switch (stage) {
        case DownloadAttempt::Stage::Queued: return;
        case DownloadAttempt::Stage::AskingLength: m_iState = ST::ST_GET_FILE_LEN; return;
        case DownloadAttempt::Stage::Receiving: m_iState = ST::ST_DOWN; return;
        case DownloadAttempt::Stage::Done: break;
    }

    m_iErrorCode = m_attempt->GetOutcome().code;
    m_strErroInfo = m_attempt->GetOutcome().text;
    // Dropped once its outcome is copied, or each later frame would read it again and restart the
    // wait.
    m_attempt.reset();
    // The same server would only send the same body past the same bound again.
    const bool retry = m_iErrorCode != 0 && m_iErrorCode != DownloadAttempt::kTooLarge && !m_gate->IsStopped() &&
                       m_iFailHasRetryCnt < m_iFailRetryCnt;
    m_iState = retry ? ST::ST_FAIL_WAIT_RETRY : ST::ST_DOWN_END;
    // Milliseconds become seconds, so 1000 gives 1.0; zero or less gives a tenth of a second.
    m_fFailRetryWaitTime = m_iFailRetryWaitMiniSec > 0 ? m_iFailRetryWaitMiniSec / 1000.0f : 0.1f;
}

void DownloadOne::RaiseProgress() {
    const int64_t gained = m_iCurProgress - std::exchange(m_iLastProgress, m_iCurProgress);
    if (gained == 0) return;
    onProgress(this, m_iCurProgress, m_iTotalProgress);
    onProgressStep(this, ToInt(gained));
}

void DownloadOne::RetryStartDown() {
    // Kept aside because ResetData clears the counter; without putting it back, the retry limit
    // would not be reached.
    const int retries = m_iFailHasRetryCnt + 1;
    const std::string report = fmt::format(
        "DownloadOne.RetryStartDown => m_iErrorCode: {}, m_strErroInfo: {}\nm_downloadUrl: {}\nm_iFailHasRetryCnt: {}\n"
        "progress: {}, progressTotal: {}, lastProgress: {}",
        m_iErrorCode, Log::Excerpt(m_strErroInfo), Log::Excerpt(m_strDownUrl), retries, m_iCurProgress,
        m_iTotalProgress, m_iLastProgress);
    if (DefineUtil::BUILD_EDITOR)
        ULog::Log(ULog::_ERROR, report);
    else
        ULog::Log(ULog::_DEBUG, report, "FF0000");

    ResetData();
    m_iFailHasRetryCnt = retries;
    // Straight to the named host, in case the address from HTTP DNS was the trouble.
    StartDownTread(m_strDownUrl, m_strDownUrl, "");
}

void DownloadOne::Finish() {
    const int code = m_iErrorCode;
    const bool stopped = code == DownloadAttempt::kStopped;
    if (stopped || (code != 0 && m_bLogDownloadError))
        ULog::Log(stopped ? ULog::_DEBUG : ULog::_ERROR,
                  fmt::format("OnDownloadFailed error = {}  m_downloadUrl = {}", Log::Excerpt(m_strErroInfo),
                              Log::Excerpt(m_strDownUrl)));

    // Idle before the events, so that a listener can call StartDown from within them without being
    // refused. The code was copied above, as ResetData clears it.
    m_iState = ST::ST_NO;
    ResetData();
    if (code == 0)
        onSuccess(this, std::string(m_strFilePath));  // a copy, as the listener may start the next download
    else
        onFailed(this, code);
}

}  // namespace vokri
