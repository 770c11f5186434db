#include "core/log/ULog.h"

#include <fmt/core.h>

#include "core/host/PlatformAPI.h"
#include "platform/base/CallStack.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/io/File.h"

namespace vokri {

using namespace engine;

namespace {

struct Level {
    const char* name;
    LogKind kind;
};

const Level* FindLevel(int iLv) {
    static constexpr Level kLevels[] = {
        {"_NOTE", LogKind::Info},
        {"_DEBUG", LogKind::Info},
        {"_WARNING", LogKind::Warning},
        {"_ERROR", LogKind::Error},
    };
    return iLv >= ULog::_NOTE && iLv <= ULog::_ERROR ? &kLevels[iLv] : nullptr;
}

std::string Describe(const StackFrame& frame) {
    std::string text = "\nFileName: " + frame.file;
    if (!frame.scope.empty()) text += ", Fullname: " + frame.scope;
    return text + fmt::format(", Method: {}, Line: {}", frame.function, frame.line);
}

}  // namespace

std::atomic<int> ULog::m_iLv = _NOTE;
int ULog::m_iWritFileLv = _DEBUG;
bool ULog::m_bWritLog = true;
std::vector<std::string> ULog::m_listLogCache;
std::string ULog::m_strLogFilePath;

void ULog::Log(int iLv, std::string_view strLog) {
    if (const Level* level = FindLevel(iLv); level && iLv >= m_iLv) Log::Write(level->kind, strLog);
}

void ULog::Log(int iLv, std::string_view strLog, std::string_view strColor) {
    if (iLv >= m_iLv) Log(iLv, fmt::format(g_strLogFormat, strColor, strLog));
}

void ULog::LogStackTrace(int iLv, std::string_view strLog, std::string_view strColor) {
    if (iLv < m_iLv) return;
    std::string text(strLog);
    for (const StackFrame& frame : CaptureCallStack()) text += Describe(frame);
    Log(iLv, text, strColor);
}

void ULog::SetLv(int iLv, int iWritFileLv) {
    m_iLv = iLv;
    m_iWritFileLv = iWritFileLv;
    Log::Info(fmt::format("!!!! current log level is iLv:{}  WritFileLv:{}", iLv, iWritFileLv));
}

std::string ULog::LogLvStr(int iLv) {
    const Level* level = FindLevel(iLv);
    return level ? level->name : "";
}

void ULog::AddLogToCache(int, std::string_view) {}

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
