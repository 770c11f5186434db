#include "startup/update/NetResTool.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"
#include "platform/scene/BindWeak.h"
#include "startup/update/DownloadMulti.h"
#include "startup/update/SplitResChecker.h"
#include "startup/update/ZipTool.h"

namespace vokri {

using namespace engine;
using enum NetResTool::RES_ST;

namespace {

// Each is followed by the module's name. All but the first are the markers of the last complete run.
constexpr char kVersionKey[] = "key_res_module_version_";
constexpr char kGlobalRidKey[] = "kz_res_global_rid_";
constexpr char kFileListCrcKey[] = "kz_res_file_crc_";
constexpr char kPartialKey[] = "kz_res_partial_";  // present while that run checked the initial files only

constexpr std::string_view kSplitModule = "bossgame";
/// The packs of a module: its whole content, and the part of the split module that it needs at first.
constexpr std::string_view kPackSubVersions[] = {"", "_init"};

/// What a zip adds to the files it holds: for each, two headers that name it, a data descriptor and 64-bit sizes;
/// for the archive, its directory's end. Compressing adds no more than a fraction.
constexpr int64_t kZipBytesPerEntry = 256;
constexpr int64_t kZipBytesPerArchive = 64 << 10;
constexpr int64_t kCompressionGrowthDivisor = 64;

/// Fewer missing files are not worth asking for the difference list.
constexpr size_t kMinFilesForDifference = 6;
/// The difference pack must hold more than this share of the missing files.
constexpr double kDifferenceShare = 0.8;

/// What a pack may write: a pack can be older than the list, or hold anything at all, so only what the list names, and
/// no more of it than the list says.
ZipSelection PackEntriesOf(const std::string& module, const FileList& files) {
    ZipSelection listed;
    for (const ResCheckerFileInfo& file : files) listed.emplace(module + "/" + file.strFileName, file.listedSize);
    return listed;
}

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    ULog::Log(ULog::_DEBUG, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace

template <class Listener, class... Args>
bool NetResTool::Raise(const Listener& listener, const Args&... args) {
    const int endedBefore = m_endedRuns;
    // A listener that throws must not leave the run between two states.
    Guarded([&] { listener(args...); });
    return m_endedRuns == endedBefore;
}

float NetResTool::DefaultDownZipFileRate() {
    return Preferences::GetFloat("DefaultDownZipFileRate", 0.4f);
}

float NetResTool::DefaultWifiDownZipFileRate() {
    return Preferences::GetFloat("DefaultWifiDownZipFileRate", 0.2f);
}

int NetResTool::DefaultDownloadMultiNum() {
    return std::max(Preferences::GetInt("DefaultDownloadMultiNum"), 1);
}

// The owner's side

void NetResTool::OnCreate() {
    m_pDownloadOne = AddComponent<DownloadOne>();
    m_pDownloadOne->SetUseDplus(m_bUseDplus);
    m_pDownloadOne->SetBreakResume(m_bBreakResume);
    m_pDownloadOne->onSuccess = BindWeak(this, &NetResTool::OnDownloadOneSuccess);
    m_pDownloadOne->onFailed = BindWeak(this, &NetResTool::OnDownloadOneFailed);
    m_pDownloadOne->onProgress = BindWeak(this, &NetResTool::OnDownloadOneProgress);

    m_zipTool = AddComponent<ZipTool>();
    m_zipTool->m_deleUnzipStart = BindWeak(this, &NetResTool::OnUnzipStart);
    m_zipTool->m_deleUnzipProgress = BindWeak(this, &NetResTool::OnUnzipProgress);
    m_zipTool->m_deleUnzipFinished = BindWeak(this, &NetResTool::OnUnzipFinished);
}

void NetResTool::OnDestroy() {
    StopHelpers();
    m_state = ST_NO;
    ++m_endedRuns;
}

void NetResTool::ResetResInfo(std::string strResModuleName, int iVersion, std::string strUrl, bool bDownZip) {
    StopDown();
    // The end event may have started a run; this call is the later one, so that run gives way.
    if (IsRuning()) StopDown();
    m_bHasTryDownZip = !bDownZip;
    m_strResModuleName = std::move(strResModuleName);
    m_iVersion = iVersion;
    m_strUrl = std::move(strUrl);

    if (bDownZip && m_strResModuleName == kSplitModule && Preferences::GetInt(m_strResModuleName + "_update_all") != 1)
        m_pResChecker = std::make_shared<SplitResChecker>(
            Object(), [self = Ref(this)](std::string_view file) { return self->GetUrlFull(file); },
            [self = Ref(this)](std::string_view file) { return self->GetDownPathFull(file); });
    else
        m_pResChecker = std::make_shared<ResChecker>();
    m_pResChecker->m_OnResCheckerStart = BindWeak(this, &NetResTool::OnResCheckerStart);
    m_pResChecker->m_OnResCheckerProgress = BindWeak(this, &NetResTool::OnResCheckerProgress);
    // Not through `BindWeak`, which would copy what may be every entry of the list.
    m_pResChecker->m_OnResCheckerEnd = [self = Ref(this)](FileList needed, const std::string& subVersion) {
        if (self) self->OnResCheckerEnd(std::move(needed), subVersion);
    };
    m_pResChecker->SetUseDplus(m_bUseDplus);
    m_pResChecker->SetBreakResume(m_bBreakResume);
}

void NetResTool::StartDown() {
    if (IsRuning()) return;
    m_state = ST_START;
    m_iResult = RT_OK;
    m_strZipPath.clear();
    LogDebug("NetResTools:StartDown m_iResGlobalRid = {}", m_iResGlobalRid);
}

void NetResTool::StopDown() {
    if (!IsRuning()) return;
    StopHelpers();
    OnNetResEnd(RT_DOWN_STOPED);
}

void NetResTool::StopHelpers() {
    if (m_zipTool) m_zipTool->StopUnZip();
    if (m_pResChecker) m_pResChecker->StopCheck();
    if (m_pDownloadOne) m_pDownloadOne->Stop();
    if (m_pDownLoadMulti) m_pDownLoadMulti->StopDown();
}

void NetResTool::SetUseDplus(bool bUseDplus) {
    m_bUseDplus = bUseDplus;
    if (m_pResChecker) m_pResChecker->SetUseDplus(bUseDplus);
    if (m_pDownloadOne) m_pDownloadOne->SetUseDplus(bUseDplus);
    if (m_pDownLoadMulti) m_pDownLoadMulti->SetUseDplus(bUseDplus);
}

void NetResTool::SetBreakResume(bool bBreakResume, bool bMultiBreakResume) {
    m_bBreakResume = bBreakResume;
    m_bMultiBreakResume = bMultiBreakResume;
    if (m_pResChecker) m_pResChecker->SetBreakResume(bBreakResume);
    if (m_pDownloadOne) m_pDownloadOne->SetBreakResume(bBreakResume);
    if (m_pDownLoadMulti) m_pDownLoadMulti->SetBreakResume(bMultiBreakResume);
}

void NetResTool::SetMultiThreadNum(int iNum) {
    if (m_pDownLoadMulti) m_pDownLoadMulti->SetMultiNum(iNum > 0 ? iNum : DefaultDownloadMultiNum());
}

void NetResTool::Pause() {
    if (m_pDownLoadMulti) m_pDownLoadMulti->Pause();
}

void NetResTool::Resume() {
    if (m_pDownLoadMulti) m_pDownLoadMulti->Resume();
}

// Where things are

std::string NetResTool::GetUrlFull(std::string_view strFile, std::string_view strCrc) const {
    return WithQuery(fmt::format("{}/{}{}", m_strUrl, strFile, s_strSuffix), fmt::format("{}888", strCrc));
}

std::string NetResTool::GetZipUrlFull(std::string_view strSubVersion, bool bDiff) const {
    return WithQuery(fmt::format("{}{}{}.zip{}", m_strUrl, strSubVersion, bDiff ? "_dif" : "", s_strSuffix), "");
}

std::string NetResTool::WithQuery(const std::string& url, std::string_view ridPrefix) const {
    const std::string escaped = Replace(url, " ", "%20");
    return m_iResGlobalRid > 0 ? fmt::format("{}?rid={}{}", escaped, ridPrefix, m_iResGlobalRid) : escaped;
}

std::string NetResTool::GetDownPathRoot() const {
    return PlatformAPI::GetAssetDownPath() + m_strResModuleName + "/";
}

std::string NetResTool::GetDownPathFull(std::string_view strFile) const {
    return GetDownPathRoot().append(strFile);
}

std::string NetResTool::PackPath(std::optional<std::string_view> subVersion) const {
    return fmt::format("{}{}{}.zip", PlatformAPI::GetAssetDownPath(), m_strResModuleName,
                       subVersion.value_or(m_strSubVersion));
}

/// A pack holds no more than the listed files, so a body beyond that is not the pack.
int64_t NetResTool::PackBound() const {
    const FileListSummary& list = *m_listSummary;
    const auto entries = static_cast<int64_t>(list.entries);
    const int64_t names = list.pathBytes + entries * static_cast<int64_t>(m_strResModuleName.size() + 1);
    return list.totalSize + list.totalSize / kCompressionGrowthDivisor + 2 * names + entries * kZipBytesPerEntry +
           kZipBytesPerArchive;
}

void NetResTool::DiscardPartialPacks() const {
    for (const std::string_view sub : kPackSubVersions) DownloadOne::DiscardLeftover(PackPath(sub));
}

// The steps of a run

void NetResTool::OnFrame() {
    if (!IsRuning()) return;
    // A copy, as a listener may replace the checker from inside its step.
    if (const std::shared_ptr<ResChecker> checker = m_pResChecker) checker->Update();

    switch (m_state) {
        case ST_START: ClearOutdatedVersion(); break;
        case ST_DOWN_FILES_DAT: DownloadFileList(); break;
        case ST_RES_CHECK: StartCheck(); break;
        case ST_DELE_RUBBISH: DeleteRubbish(); break;
        default: break;  // waiting for a helper
    }
}

void NetResTool::ClearOutdatedVersion() {
    const std::optional<std::string> directory = Path::Inside(PlatformAPI::GetAssetDownPath(), m_strResModuleName);
    if (!directory) {
        ULog::Log(ULog::_ERROR, fmt::format("NetResTool.Update.ST_START bad module name \"{}\"", m_strResModuleName));
        return OnNetResEnd(RT_DOWN_FILES_DAT_FAILED);
    }

    if (Preferences::GetInt(kVersionKey + m_strResModuleName) != m_iVersion) {
        LogDebug("{} version change delete dir={}", m_strResModuleName, *directory);
        if (Folder::Exists(*directory)) {
            IOHelper::DeleteDirectory(*directory);
            LogDebug("{} version change delete ok", m_strResModuleName);
        }
        Preferences::SetInt(kVersionKey + m_strResModuleName, m_iVersion);
        Preferences::Save();
    }
    m_state = ST_DOWN_FILES_DAT;
}

void NetResTool::DownloadFileList() {
    // The download of a stopped run may still be winding down, and its outcome is not this run's.
    if (m_pDownloadOne->IsUsing() || !Raise(m_OnStartDownFilesDat)) return;
    m_state = ST_WAIT_DOWN_FILES_DAT;
    // Two versions of a list are often equally long, and nothing would show that the halves do not belong together.
    DownloadOne::DiscardLeftover(GetDownPathFull(kFileListName));
    m_listSummary = std::make_shared<FileListSummary>();
    const auto whole = [summary = m_listSummary](const std::string& path) {
        return FileListFault(path, summary.get());
    };
    Download(GetUrlFull(kFileListName), GetDownPathFull(kFileListName), 2, true, {FileListSizeLimit(), whole});
}

void NetResTool::StartCheck() {
    // Without a list the check would find nothing missing. The download has made sure that it is whole.
    if (const std::string path = GetDownPathFull(kFileListName); !File::Exists(path)) {
        ULog::Log(ULog::_ERROR, "NetResTool.Update.ST_RES_CHECK no file list at " + path);
        return OnNetResEnd(RT_DOWN_FILES_DAT_FAILED);
    }

    m_state = ST_WAIT_RES_CHECK;
    m_pResChecker->m_bQuickCheck = m_bQuickCheck && CanCheckQuickly();
    m_pResChecker->SetFileList(m_listSummary->files);
    m_pResChecker->StartCheck(PlatformAPI::GetAssetDownPath(), m_strResModuleName);
}

bool NetResTool::CanCheckQuickly() const {
    const auto answer = [this](bool quick, std::string_view reason, const std::string& values) {
        LogDebug("NetResTool.Update.ST_RES_CHECK {}. => m_strResModuleName: {}, {}", reason, m_strResModuleName,
                 values);
        return quick;
    };

    const int storedRid = Preferences::GetInt(kGlobalRidKey + m_strResModuleName);
    if (storedRid != m_iResGlobalRid)
        return answer(false, "m_iResGlobalRid is not equal iResGlobalRid",
                      fmt::format("m_iResGlobalRid: {}, iResGlobalRid: {}", m_iResGlobalRid, storedRid));
    if (const std::string path = GetDownPathFull(kFileListName); !File::Exists(path))
        return answer(false, "strFilePath is not exist", "strFilePath: " + path);
    const std::string crc = FileListCrc();
    if (crc.empty()) return answer(false, "strFileCrc is empty", "strFileCrc: ");

    const std::string storedCrc = Preferences::GetString(kFileListCrcKey + m_strResModuleName);
    return answer(crc == storedCrc, crc == storedCrc ? "open quick check" : "strFileCrc is not equal strLocalSrc",
                  fmt::format("strFileCrc: {}, strLocalSrc: {}", crc, storedCrc));
}

void NetResTool::EnterDeleteRubbish() {
    m_state = ST_DELE_RUBBISH;
    Raise(m_OnStartDeleteRubbish);
}

void NetResTool::DeleteRubbish() {
    LogDebug("DeleteRubbish:start modue = {}", m_strResModuleName);
    if (File::Exists(m_strZipPath) && File::TryRemove(m_strZipPath)) LogDebug("DeleteRubbishZip: {}", m_strZipPath);
    if (Raise(m_OnEndDeleteRubbish, 1)) OnNetResEnd(RT_OK);
}

void NetResTool::OnNetResEnd(int result) {
    m_iResult = result;
    if (m_iResult == RT_OK) {
        StoreMarkers();
        DiscardPartialPacks();
    }
    m_state = ST_NO;
    ++m_endedRuns;
    Raise(m_OnNetResEnd, result);
}

// The markers

std::string NetResTool::FileListCrc() const {
    try {
        std::optional<FileStream> list =
            FileStream::TryOpen(GetDownPathFull(kFileListName), FileStream::Mode::ReadRegular);
        const std::optional<uint32_t> crc = list ? Crc32OfRest(*list, FileListSizeLimit()) : std::nullopt;
        // Kept as text, as the lists keep theirs.
        return crc ? fmt::format("{:x}", *crc) : std::string();
    } catch (const IoError&) {
        return {};
    }
}

void NetResTool::StoreMarkers() const {
    const std::string crc = FileListCrc();
    if (crc.empty()) return;
    LogDebug("NetResTool.OnNetResEnd => iResGlobalRid: {}, strFileCrc: {}", m_iResGlobalRid, crc);
    Preferences::SetInt(kGlobalRidKey + m_strResModuleName, m_iResGlobalRid);
    Preferences::SetString(kFileListCrcKey + m_strResModuleName, crc);
    if (m_pResChecker->IsPartial())
        Preferences::SetInt(kPartialKey + m_strResModuleName, 1);
    else
        Preferences::Remove(kPartialKey + m_strResModuleName);
    Preferences::Save();
}

/// The markers vouch for every file that is there, so they must go before files arrive that may belong to another
/// list: a pack can be left from an older one, and a server can return to the list of the markers.
void NetResTool::ForgetFileListCrc() const {
    if (!Preferences::Has(kFileListCrcKey + m_strResModuleName)) return;
    Preferences::Remove(kFileListCrcKey + m_strResModuleName);
    Preferences::Save();
}

// What the check finds

void NetResTool::OnResCheckerStart(int total) {
    if (!Raise(m_OnStartCheckRes, total)) return;
    // The markers of a partial run say nothing about the rest of the module.
    if (!m_pResChecker->IsPartial() && Preferences::Has(kPartialKey + m_strResModuleName))
        m_pResChecker->m_bQuickCheck = false;
    if (m_iDownZipFileRate <= 0) m_iDownZipFileRate = DefaultDownZipFileRate();
    if (m_iDownZipFileNum <= 0) m_iDownZipFileNum = ToInt(m_iDownZipFileRate * static_cast<float>(total));
}

void NetResTool::OnResCheckerProgress(const std::string& name, int total, int current) {
    Raise(m_OnCheckResProgress, name, total, current);
}

void NetResTool::OnResCheckerEnd(FileList listNeedDown, const std::string& subVersion) {
    if (m_state != ST_WAIT_RES_CHECK || !Raise(m_OnEndCheckRes, 0)) return;
    m_listNeedDown = std::make_shared<const FileList>(std::move(listNeedDown));
    const FileList& needed = *m_listNeedDown;
    m_strSubVersion = subVersion;
    if (!m_bHasTryDownZip && std::cmp_greater(needed.size(), m_iDownZipFileNum)) return FetchPack(false);

    if (const std::string pack = PackPath(); File::Exists(pack) && File::TryRemove(pack))
        LogDebug("DeleteRubbishZip on OnResCheckerEnd strOutputZipPath={}", pack);

    if (!m_bHasTryDiff && needed.size() >= kMinFilesForDifference) {
        m_state = ST_WAIT_DOWN_DIFF_FILES_DAT;
        m_bHasTryDiff = true;
        const std::string url = GetUrlFull(kDifferenceListName);
        // Read by the download's worker, as no frame waits for a list of any length.
        m_differenceList = std::make_shared<CrcByPath>();
        const auto index = [packed = m_differenceList](const std::string& path) {
            *packed = IndexByPath(ReadFileList(path).value_or(FileList()));
            return std::string();
        };
        Download(url, GetDownPathFull(kDifferenceListName), 1, false, {FileListSizeLimit(), index});
        LogDebug("NetResTool.OnResCheckerEnd down files_dif.dat url={}", Log::Excerpt(url));
    } else if (!needed.empty()) {
        FetchFileByFile();
    } else {
        EnterDeleteRubbish();
        LogDebug("NetResTool.OnResCheckerEnd no file need down go--");
    }
}

void NetResTool::OnDownFilesDiffSuccess() {
    LogDebug("NetResTool.OnDownFilesDiffSuccess in");
    const std::shared_ptr<CrcByPath> read = std::exchange(m_differenceList, nullptr);
    const CrcByPath packed = read ? std::move(*read) : CrcByPath();
    const FileList& needed = *m_listNeedDown;
    const auto found = std::ranges::count_if(needed, [&](const ResCheckerFileInfo& file) {
        const auto entry = packed.find(file.strFileName);
        return entry != packed.end() && entry->second == file.strCrc;
    });
    LogDebug("NetResTool.OnDownFilesDiffSuccess iFindInDiff={},NeedDownCnt={}", found, needed.size());

    if (static_cast<double>(found) / static_cast<double>(needed.size()) > kDifferenceShare)
        FetchPack(true);
    else
        FetchFileByFile();
}

// Lists and packs

void NetResTool::Download(const std::string& url, const std::string& path, int retries, bool logFailure,
                          DownloadOne::Expectation expect) {
    m_pDownloadOne->SetIsLogDownloadError(logFailure);
    m_pDownloadOne->SetFailRetry(retries, 1);
    m_pDownloadOne->SetRootDir(PlatformAPI::GetAssetDownPath());
    m_pDownloadOne->StartDown(url, path, std::move(expect));
}

void NetResTool::OnDownloadOneSuccess(Ref<DownloadOne>, const std::string& path) {
    switch (m_state) {
        case ST_WAIT_DOWN_FILES_DAT:
            if (Raise(m_OnEndDownFilesDat, 0)) m_state = ST_RES_CHECK;
            break;
        case ST_WAIT_DOWN_DIFF_FILES_DAT: OnDownFilesDiffSuccess(); break;
        case ST_WAIT_DOWN_ZIP:
        case ST_WAIT_DOWN_DIF_ZIP: OnPackDownloaded(path); break;
        default: break;
    }
}

void NetResTool::OnDownloadOneFailed(Ref<DownloadOne>, int) {
    switch (m_state) {
        case ST_WAIT_DOWN_FILES_DAT:
            if (Raise(m_OnEndDownFilesDat, 1)) OnNetResEnd(RT_DOWN_FILES_DAT_FAILED);
            break;
        case ST_WAIT_DOWN_DIFF_FILES_DAT: FetchFileByFile(); break;
        case ST_WAIT_DOWN_ZIP:
        case ST_WAIT_DOWN_DIF_ZIP:
            m_state = ST_DOWN_FILES_DAT;
            Raise(m_OnEndDownLoadZipFile, 1);
            break;
        default: break;
    }
}

void NetResTool::OnDownloadOneProgress(Ref<DownloadOne>, int64_t held, int64_t total) {
    if (m_state == ST_WAIT_DOWN_ZIP || m_state == ST_WAIT_DOWN_DIF_ZIP) Raise(m_OnDownLoadZipFile, held, total);
}

void NetResTool::FetchPack(bool difference) {
    m_state = difference ? ST_WAIT_DOWN_DIF_ZIP : ST_WAIT_DOWN_ZIP;
    m_bHasTryDownZip = true;
    if (!Raise(m_OnDownLoadZipFile, 0, 0)) return;
    if (File::Exists(PackPath())) return OnPackDownloaded(PackPath());
    if (!Raise(m_OnStartDownLoadZipFile)) return;

    const std::string url = GetZipUrlFull(m_strSubVersion, difference);
    Download(url, PackPath(), difference ? 1 : 3, true, {PackBound()});
    LogDebug("NetResTool.{} url= {}", difference ? "OnDownFilesDiffSuccess DownZipDiff" : "OnResCheckerEnd DownZip",
             Log::Excerpt(url));
}

void NetResTool::OnPackDownloaded(const std::string& path) {
    if (m_bSilent) {
        LogDebug("NetResTool.OnDownloadOneSuccess bSilent Go to End");
        return OnNetResEnd(RT_OK);
    }
    if (!Raise(m_OnEndDownLoadZipFile, 0)) return;

    const bool fullPack = std::exchange(m_state, ST_WAIT_UNZIP) == ST_WAIT_DOWN_ZIP;
    ForgetFileListCrc();
    m_zipTool->StartUnZip(path, PlatformAPI::GetAssetDownPath(), fullPack,
                          [module = m_strResModuleName, files = m_listSummary->files] {
                              return files ? PackEntriesOf(module, *files) : ZipSelection();
                          });
}

void NetResTool::OnUnzipStart(int64_t total) {
    Raise(m_OnUnzipStart, total);
}

void NetResTool::OnUnzipProgress(int64_t entries, int64_t total) {
    Raise(m_OnUnzipProgress, entries, total);
}

void NetResTool::OnUnzipFinished(int result, const std::string& error, const std::string& path) {
    if (m_state != ST_WAIT_UNZIP) return;
    // Whatever the result: the next check says what is still missing.
    m_strZipPath = path;
    m_state = ST_DOWN_FILES_DAT;
    Raise(m_OnUnzipFinished, result, error, path);
}

// File by file

void NetResTool::FetchFileByFile() {
    m_state = ST_WAIT_DOWN_ALL;
    if (!m_pDownLoadMulti) {
        m_pDownLoadMulti = AddComponent<DownloadMulti>();
        m_pDownLoadMulti->onSuccess = BindWeak(this, &NetResTool::OnDownloadMultiSuccess);
        m_pDownLoadMulti->onFailed = BindWeak(this, &NetResTool::OnDownloadMultiFailed);
        m_pDownLoadMulti->onProgress = BindWeak(this, &NetResTool::OnDownloadMultiProgress);
        m_pDownLoadMulti->SetUseDplus(m_bUseDplus);
        m_pDownLoadMulti->SetBreakResume(m_bMultiBreakResume);
        m_pDownLoadMulti->SetMultiNum(DefaultDownloadMultiNum());
    }

    // Outside the quick scan the markers belong to another list than the files that come now.
    if (!m_pResChecker->m_bQuickCheck) ForgetFileListCrc();

    m_pDownLoadMulti->Reset();
    m_pDownLoadMulti->SetRootDir(PlatformAPI::GetAssetDownPath());
    // Each URL is made as its file is started.
    const std::shared_ptr<const FileList> needed = m_listNeedDown;
    m_pDownLoadMulti->AddNeedDownFiles(
        needed->size(), [&](size_t i) { return (*needed)[i].listedSize; },
        [self = Ref(this), needed](size_t i) {
            const ResCheckerFileInfo& file = (*needed)[i];
            if (!self) return DownFileInfo{};
            return DownFileInfo{.strUrlFull = self->GetUrlFull(file.strFileName, file.strCrc),
                                .strFilePath = self->GetDownPathFull(file.strFileName),
                                .iTotalDownSize = file.listedSize,
                                .strCrc = file.strCrc};
        });
    m_pDownLoadMulti->StartDown();

    const DownloadMulti::Progress queued = m_pDownLoadMulti->GetDownProgress();
    Raise(m_OnStartDownFiles, queued.iTotalFileNum, ToInt(queued.iTotalSize));
    LogDebug("NetResTool.OnResCheckerEnd down files all ");
}

void NetResTool::OnDownloadMultiSuccess() {
    // Each file took its name only with the CRC that the list gives it.
    if (m_state == ST_WAIT_DOWN_ALL && Raise(m_OnEndDownFiles, 0)) EnterDeleteRubbish();
}

void NetResTool::OnDownloadMultiFailed(int) {
    if (m_state == ST_WAIT_DOWN_ALL && Raise(m_OnEndDownFiles, 1)) OnNetResEnd(RT_DOWN_FILE_FAILED);
}

void NetResTool::OnDownloadMultiProgress(int filesDone, int, int64_t bytesDone, int64_t bytes) {
    if (m_state == ST_WAIT_DOWN_ALL)
        Raise(m_OnDownFileProgress, filesDone, DivideOrZero(static_cast<float>(bytesDone), static_cast<float>(bytes)));
}

}  // namespace vokri
