// The log file half of ULog: the only one that needs the host.

#include <fmt/core.h>

#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

bool ULog::m_bWritLog = true;
std::vector<std::string> ULog::m_listLogCache;
std::string ULog::m_strLogFilePath;

void ULog::WritLogToFile() {
    if (!m_bWritLog || m_listLogCache.empty()) return;

    const std::string& path = GetLogFilePath();
    if (const std::optional<int64_t> length = File::Size(path)) {
        Log(_DEBUG, fmt::format("==========file.Length = {}", *length));
        if (*length > MAX_LOG_FILE_SIZE) {
            File::Write(path, "");
            Log(_DEBUG, "==========CleanLogFile==========");
        }
    }
    File::Append(path, Join(m_listLogCache, "\n") + "\n");
    m_listLogCache.clear();
}

void ULog::CleanLogFile() {
    File::Remove(GetLogFilePath());
    m_listLogCache.clear();
}

const std::string& ULog::GetLogFilePath() {
    if (m_strLogFilePath.empty()) {
        const std::string folder =
            fmt::format("{}/{}", PlatformAPI::GetSDCardRootPath(), PlatformAPI::g_strLocalFileDir);
        Folder::Create(folder);
        m_strLogFilePath = folder + "/log.ini";
        Log::Info("ULog::GetLogFilePath m_strLogFilePath=" + m_strLogFilePath);
    }
    return m_strLogFilePath;
}

}  // namespace vokri
