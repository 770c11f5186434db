#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vokri {

/// The levelled logger that the framework and the game logic write through, with a small log file on external storage.
/// Any thread may log; the file and its cache belong to the main thread.
class ULog {
public:
    static constexpr int _NOTE = 0;
    static constexpr int _DEBUG = 1;
    static constexpr int _WARNING = 2;
    static constexpr int _ERROR = 3;

    static constexpr int MAX_LOG_CACHE = 10;
    static constexpr int64_t MAX_LOG_FILE_SIZE = 20 * 1024 * 1024;
    static constexpr std::string_view g_strLogFormat = "<color=#{0}>{1}</color>";

    static std::atomic<int> m_iLv;  ///< Messages below this level are dropped.
    static int m_iWritFileLv;       ///< For whoever fills the cache; the logger does not read it.
    static bool m_bWritLog;
    static std::vector<std::string> m_listLogCache;  ///< Lines that wait for `WritLogToFile`.

    ULog() = delete;

    /// A level other than the four above is dropped.
    static void Log(int iLv, std::string_view strLog);
    /// `strColor` is six hexadecimal digits without "#".
    static void Log(int iLv, std::string_view strLog, std::string_view strColor);
    /// Appends the call stack, innermost frame first.
    static void LogStackTrace(int iLv, std::string_view strLog, std::string_view strColor);

    static void SetLv(int iLv, int iWritFileLv);
    static std::string LogLvStr(int iLv);

    /// Where the entry component passes the engine's messages. It keeps none of them: the file gets only the lines
    /// that the game logic puts into `m_listLogCache`.
    static void AddLogToCache(int iLv, std::string_view strLog);
    /// Appends the cached lines to the file, which starts afresh once it has outgrown `MAX_LOG_FILE_SIZE`.
    /// Throws `IoError`, and then keeps the lines.
    static void WritLogToFile();
    static void CleanLogFile();

private:
    static const std::string& GetLogFilePath();

    static std::string m_strLogFilePath;
};

}  // namespace vokri
