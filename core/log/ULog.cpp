#include "core/log/ULog.h"

#include <fmt/core.h>

#include "platform/base/CallStack.h"
#include "platform/base/Log.h"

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

}  // namespace vokri
