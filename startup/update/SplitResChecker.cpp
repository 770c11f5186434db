#include "startup/update/SplitResChecker.h"

#include <fmt/core.h>

#include "core/log/ULog.h"
#include "platform/base/Text.h"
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

void SplitResChecker::HandleStartCheck() {
    if (std::exchange(m_initialListSettled, false)) return ResChecker::HandleStartCheck();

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
    if (downloaded) ReadInitialList();
    // The scan begins with the next step, where the owner keeps the checker alive through its events.
    m_initialListSettled = true;
    m_state = CHECK_ST::ST_START;
}

void SplitResChecker::ReadInitialList() {
    std::unordered_set<std::string> paths;
    size_t lines = 0;
    const auto add = [&](std::string_view line, bool) {
        ++lines;
        if (!Trim(line).empty()) paths.emplace(Trim(line));
    };
    if (!ForEachLine(ModuleDirectory().append(kInitialListName), add)) return;
    m_listSplitUpdateFilePaths = std::move(paths);
    ULog::Log(ULog::_DEBUG, fmt::format("成功读取first_files.dat文件, 初始AB个数: {}", lines));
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
    if (!IsPartial()) return ResChecker::ReadFiles();
    const auto initial = [this](const ResCheckerFileInfo& file) {
        return m_listSplitUpdateFilePaths.contains(file.strFileName);
    };
    if (!ReadFilesWhere(initial)) return false;
    if (!m_listFiles.empty()) return true;

    // It names no file of this module, so it is some other page that the server or a portal answered with.
    m_listSplitUpdateFilePaths.clear();
    return ResChecker::ReadFiles();
}

void SplitResChecker::OnResCheckEnd() {
    EndWith(IsPartial() ? "_init" : "");
}

}  // namespace vokri
