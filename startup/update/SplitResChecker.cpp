#include "startup/update/SplitResChecker.h"

#include <fmt/core.h>

#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

SplitResChecker::SplitResChecker(Ref<SceneObject> gameObject, Delegate<std::string(std::string_view)> urlOf,
                                 Delegate<std::string(std::string_view)> pathOf)
    : m_gameObject(gameObject), m_urlOf(std::move(urlOf)), m_pathOf(std::move(pathOf)) {}

SplitResChecker::~SplitResChecker() {
    DropDownloader();
}

void SplitResChecker::StopCheck() {
    ResChecker::StopCheck();
    DropDownloader();
}

/// The job record of reading "first_files.dat".
struct SplitResChecker::InitialList {
    void Run() noexcept {
        try {
            read = ForEachLine(path, [&](std::string_view line, bool) {
                ++lines;
                if (!Trim(line).empty()) paths.emplace(Trim(line));
            });
        } catch (const std::exception&) {
            read = false;  // no memory for it
        }
        done = true;
    }

    const std::string path;
    WantedPaths paths;
    size_t lines = 0;
    bool read = false;
    std::atomic<bool> done = false;
};

void SplitResChecker::HandleStartCheck() {
    if (m_initialListSettled) {
        // Read on the pool, as no frame waits for a list of any length.
        if (m_initialList && !m_initialList->done) return;
        if (const std::shared_ptr<InitialList> list = std::exchange(m_initialList, nullptr)) TakeInitialList(*list);
        ResChecker::HandleStartCheck();
        // Once the scan has begun, the next check downloads the list anew.
        if (m_state != CHECK_ST::ST_START) m_initialListSettled = false;
        return;
    }

    ULog::Log(ULog::_DEBUG, "开始下载first_files.dat");
    m_state = CHECK_ST::ST_DOWN_INIT_FILE;

    m_downloader = m_gameObject->AddComponent<DownloadOne>();
    m_downloader->SetUseDplus(m_bUseDplus);
    m_downloader->SetBreakResume(m_bBreakResume);
    m_downloader->SetRootDir(DownloadRoot());
    // `DropDownloader` takes these back before the checker goes.
    m_downloader->onSuccess = [this](auto&&...) { OnInitialListEnd(true); };
    m_downloader->onFailed = [this](auto&&...) { OnInitialListEnd(false); };
    DownloadOne::DiscardLeftover(m_pathOf(kInitialListName));
    m_downloader->StartDown(m_urlOf(kInitialListName), m_pathOf(kInitialListName), {FileListSizeLimit()});
}

void SplitResChecker::OnInitialListEnd(bool downloaded) {
    DropDownloader();
    ULog::Log(ULog::_DEBUG, downloaded ? "下载first_files.dat成功" : "下载first_files.dat失败");
    if (downloaded) {
        m_initialList = std::make_shared<InitialList>(ModuleDirectory().append(kInitialListName));
        ThreadPool::Run([list = m_initialList] { list->Run(); });
    }
    // The scan begins with a later step, where the owner keeps the checker alive through its events.
    m_initialListSettled = true;
    m_state = CHECK_ST::ST_START;
}

void SplitResChecker::TakeInitialList(InitialList& list) {
    if (!list.read) return;
    m_listSplitUpdateFilePaths = std::make_shared<const WantedPaths>(std::move(list.paths));
    ULog::Log(ULog::_DEBUG, fmt::format("成功读取first_files.dat文件, 初始AB个数: {}", list.lines));
}

void SplitResChecker::DropDownloader() {
    m_initialListSettled = false;
    const Ref<DownloadOne> downloader = std::exchange(m_downloader, nullptr);
    if (!downloader) return;
    downloader->onSuccess = nullptr;
    downloader->onFailed = nullptr;
    downloader->Stop();
    Destroy(downloader);
}

bool SplitResChecker::ReadFiles() {
    return IsPartial() ? ReadFilesWhere(m_listSplitUpdateFilePaths) : ResChecker::ReadFiles();
}

void SplitResChecker::OnResCheckEnd() {
    EndWith(IsPartial() ? "_init" : "");
}

}  // namespace vokri
