#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace vokri::test {

/// Collects what any thread logs while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> Lines() const;
    std::vector<std::string> Warnings() const;
    /// Errors and exceptions.
    std::vector<std::string> Errors() const;
    std::vector<std::string> Exceptions() const;
    /// How many lines contain `text`.
    int Count(std::string_view text) const;
    void Clear();

private:
    std::vector<std::string> Select(bool (*wanted)(engine::LogKind)) const;

    mutable std::mutex m_mutex;
    std::vector<std::pair<engine::LogKind, std::string>> m_lines;
    ListenerToken m_token;
};

}  // namespace vokri::test
