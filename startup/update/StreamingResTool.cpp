#include "startup/update/StreamingResTool.h"

#include <fmt/core.h>

#include "core/config/MyPlayerPrefs.h"
#include "core/host/PlatformAPI.h"
#include "platform/base/Log.h"
#include "platform/io/File.h"
#include "platform/io/WebRequest.h"
#include "startup/update/FileList.h"

namespace vokri {

using namespace engine;

namespace {

void StoreFlag(const std::string& key, bool done) {
    MyPlayerPrefs::SetInt(key, done ? 1 : 0);
    MyPlayerPrefs::Save();
}

bool StoreCopy(const WebRequest& source, const std::string& path) {
    try {
        if (!source.Succeeded()) throw IoError(source.Error());
        Folder::CreateFor(path);
        File::WriteAtomically(path, source.Data());
        return true;
    } catch (const IoError& error) {
        Log::Error(fmt::format("StreamingResTool.Copy => path: {}, error: {}", path, error.what()));
        return false;
    }
}

}  // namespace

void StreamingResTool::StartCheckRes(std::string strResName, int iResVersion) {
    m_strResName = std::move(strResName);
    m_iResVersion = iResVersion;
    m_strDownResPath = PlatformAPI::GetAssetDownPath() + m_strResName;
    m_strReleaseFlagKey = fmt::format("stream_res_time_{}_{}", m_strResName, m_iResVersion);

    if (!Folder::Exists(m_strDownResPath)) StoreFlag(m_strReleaseFlagKey, false);
    if (MyPlayerPrefs::GetInt(m_strReleaseFlagKey) > 0) return m_OnStreamingResEnd(0);
    StartRoutine(Copy(PlatformAPI::GetStreamAssetsPath() + m_strResName, m_strDownResPath, m_strReleaseFlagKey));
}

Routine StreamingResTool::Copy(std::string from, std::string to, std::string flagKey) {
    const WebRequest list = WebRequest::ReadPackaged(Path::Join(from, kFileListName));
    co_await list;
    FileList files = ParseFileList(list.Succeeded() ? list.Text() : "");
    std::erase_if(files,
                  [&](const ResCheckerFileInfo& file) { return File::Exists(Path::Join(to, file.strFileName)); });

    const int total = static_cast<int>(files.size());
    if (total > 0) m_OnStreamingResStart(total);
    bool complete = true;
    for (int i = 0; i < total; ++i) {
        const WebRequest source = WebRequest::ReadPackaged(Path::Join(from, files[i].strFileName));
        // A true wait even if the read is over already, so that a listener's stop takes hold here.
        co_await NextFrame();
        co_await source;
        complete &= StoreCopy(source, Path::Join(to, files[i].strFileName));
        m_OnStreamingResProgress(total, i + 1);
    }
    if (total > 0) co_await NextFrame();

    if (complete) StoreFlag(flagKey, true);
    m_OnStreamingResEnd(0);
}

}  // namespace vokri
