#include "startup/update/ResChecker.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/StopGate.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

namespace {

constexpr int kStepsPerFrame = 10;

/// The file at `path`, open for reading, or nothing when no file is there. Whatever else stands in its place (a link, a
/// device, a pipe) was left by something else and throws, as does a file that cannot be read: the download replaces
/// it. Opening first spares a look at the disk for each of the files that are there, which are nearly all of them, and
/// a missing one costs no exception, since a first run finds all of them missing.
std::optional<FileStream> OpenListedFile(const std::string& path) {
    try {
        return FileStream::TryOpen(path, FileStream::Mode::ReadRegular);
    } catch (const IoError&) {
        if (File::Exists(path)) throw;
        return std::nullopt;  // a folder, or a link that leads nowhere
    }
}

}  // namespace

/// The job record of reading the list.
struct ResChecker::Reading {
    void Run() noexcept {
        try {
            if (!files) {
                std::optional<FileList> read = ReadFileList(path);
                if (read) files = std::make_shared<const FileList>(std::move(*read));
            }
            if (files && wanted && !wanted->empty()) {
                FileList kept;
                std::ranges::copy_if(*files, std::back_inserter(kept), [&](const ResCheckerFileInfo& file) {
                    return wanted->contains(file.strFileName);
                });
                if (kept.empty())
                    noneWanted = true;  // some other page that the server or a portal answered with
                else
                    files = std::make_shared<const FileList>(std::move(kept));
            }
        } catch (const std::exception&) {
            files.reset();  // no memory for it
        }
        done = true;
    }

    const std::string path;
    const std::shared_ptr<const WantedPaths> wanted;
    std::shared_ptr<const FileList> files;  ///< Given, or read from the path.
    bool noneWanted = false;
    std::atomic<bool> done = false;
};

/// The job record that a checker shares with its scan.
struct ResChecker::Scan {
    void Run() noexcept {
        const std::lock_guard lock(m_lock);
        for (size_t i = 0; i < files->size() && !gate.IsStopped(); ++i) {
            m_iCurCompIndex = static_cast<int>(i);
            if (NeedsFetching((*files)[i])) m_listNeedDown.push_back((*files)[i]);
        }
        m_bCrcThreadRun = false;
    }

    bool NeedsFetching(const ResCheckerFileInfo& file) {
        // Through a link the scan would read and remove what lies elsewhere, and the content loader would read it.
        // The download replaces the link.
        const std::optional<std::string> path = paths.Inside(module + "/" + file.strFileName);
        if (!path) return true;
        try {
            if (std::optional<FileStream> opened = OpenListedFile(*path)) {
                if (quick) return false;
                // Servers compare this as text, so it has no leading zeros.
                const std::optional<uint32_t> crc = Crc32OfRest(*opened, file.listedSize);
                if (crc && fmt::format("{:x}", *crc) == file.strCrc) return false;
                gate.Pass([&] { File::Remove(*path); });
            } else if (!quick && Folder::Exists(*path)) {
                gate.Pass([&] { Folder::Remove(*path); });  // where the file must go
            }
        } catch (const IoError&) {
            // It stays and would hide the packaged copy, so only a download can put it right.
            return true;
        }
        const auto packaged = packagedCrcs.find(file.strFileName);
        return packaged == packagedCrcs.end() || packaged->second != file.strCrc ||
               Contains(file.strFileName, "abmap.txt");
    }

    /// Two modules never compete for the disk.
    static constinit inline std::mutex m_lock;

    std::string root;
    std::string module;
    std::shared_ptr<const FileList> files;  ///< The checker's own, not a copy.
    CrcByPath packagedCrcs;
    bool quick = false;

    PathsOnDisk paths{root};
    StopGate gate;
    std::atomic<int> m_iCurCompIndex = -1;
    FileList m_listNeedDown;
    std::atomic<bool> m_bCrcThreadRun = true;
};

ResChecker::~ResChecker() {
    if (m_scan) m_scan->gate.Stop();
}

void ResChecker::StartCheck(std::string_view strDownDirPath, std::string strResModuleName) {
    if (m_state != CHECK_ST::ST_NO) return;
    if (!Folder::Exists(std::string(strDownDirPath)))
        return ULog::Log(ULog::_ERROR, fmt::format("StartCheck error dir not find :{}", strDownDirPath));

    m_strDownDirPath = Replace(strDownDirPath, "\\", "/");
    m_strResModuleName = std::move(strResModuleName);
    LoadPackagedList();
    m_reading.reset();
    m_scan.reset();
    m_bNextStop = false;
    m_state = CHECK_ST::ST_START;
}

void ResChecker::StopCheck() {
    if (m_state == CHECK_ST::ST_NO) return;
    m_bNextStop = true;
    if (m_scan) m_scan->gate.Stop();
}

void ResChecker::LoadPackagedList() {
    const std::string path =
        fmt::format("{}{}/{}", PlatformAPI::GetStreamAssetsPath(), m_strResModuleName, kFileListName);
    const std::string text = IOHelper::ReadTxtInStream(path);
    m_dirStreamFilesCrc = IndexByPath(ParseFileList(text, ExtraFields::Allow));
    ULog::Log(ULog::_DEBUG, text.empty() ? "ResChecker.StartCheck read streamfiles error strStreamFilesPath = " + path
                                         : fmt::format("ResChecker.StartCheck m_dirStreamFilesCrc.Count = {}",
                                                       m_dirStreamFilesCrc.size()));
}

void ResChecker::Update() {
    for (int i = 0; i < kStepsPerFrame; ++i) Step();
}

void ResChecker::Step() {
    if (m_state != CHECK_ST::ST_NO && m_bNextStop) {
        m_state = CHECK_ST::ST_NO;
        return m_OnResCheckStoped();
    }

    switch (m_state) {
        case CHECK_ST::ST_START: HandleStartCheck(); break;
        case CHECK_ST::ST_CHECK_NEED_DOWN: {
            const bool finished = !m_scan->m_bCrcThreadRun;
            RaiseProgress(m_scan->m_iCurCompIndex);
            if (finished && !m_bNextStop) OnResCheckEnd();
            break;
        }
        case CHECK_ST::ST_NO:
        case CHECK_ST::ST_DOWN_INIT_FILE: break;
    }
}

void ResChecker::RaiseProgress(int index) {
    if (index >= 0)
        m_OnResCheckerProgress((*m_listFiles)[index].strFileName, static_cast<int>(m_listFiles->size()), index + 1);
}

void ResChecker::HandleStartCheck() {
    if (!m_reading) {
        ReadFiles();
        return;
    }
    if (!m_reading->done) return;
    TakeFiles(*std::exchange(m_reading, nullptr));

    m_OnResCheckerStart(static_cast<int>(m_listFiles->size()));
    if (m_bNextStop) return;

    m_state = CHECK_ST::ST_CHECK_NEED_DOWN;
    m_scan =
        std::make_shared<Scan>(m_strDownDirPath, m_strResModuleName, m_listFiles, m_dirStreamFilesCrc, m_bQuickCheck);
    ThreadPool::Run([scan = m_scan] { scan->Run(); });
}

bool ResChecker::ReadFiles() {
    return ReadFilesWhere(nullptr);
}

bool ResChecker::ReadFilesWhere(std::shared_ptr<const WantedPaths> wanted) {
    m_listFiles = std::make_shared<const FileList>();
    m_reading = std::make_shared<Reading>(ModuleDirectory().append(kFileListName), std::move(wanted), m_givenFiles);
    ThreadPool::Run([reading = m_reading] { reading->Run(); });
    return true;
}

void ResChecker::TakeFiles(Reading& reading) {
    if (reading.noneWanted) OnNoneWanted();
    if (reading.files) {
        m_listFiles = std::move(reading.files);
        ULog::Log(ULog::_DEBUG, fmt::format("ResChecker.ReadFiles ok Files Count={}", m_listFiles->size()));
    } else {
        ULog::Log(ULog::_ERROR, "ResChecker.ReadFiles error not Exists strFilesPath = " + reading.path);
    }
}

void ResChecker::OnResCheckEnd() {
    EndWith("");
}

void ResChecker::EndWith(const std::string& subVersion) {
    FileList needed = std::move(m_scan->m_listNeedDown);
    ULog::Log(ULog::_DEBUG, fmt::format("ResChecker.OnResCheckEnd m_listNeedDown.Count = {}", needed.size()));
    m_state = CHECK_ST::ST_NO;
    m_OnResCheckerEnd(std::move(needed), subVersion);
}

std::string ResChecker::ModuleDirectory() const {
    return m_strDownDirPath + m_strResModuleName + "/";
}

}  // namespace vokri
