/*
 * Gathers log entries under a mutex, as any thread may log while a test reads. The constructor
 * subscribes and the destructor unsubscribes; the queries in between filter one shared list
 * through `Select`.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace vokri::test {

using namespace engine;

LogCapture::LogCapture() {
    const auto collect = [this](LogKind kind, std::string_view text) {
        const std::lock_guard lock(m_mutex);
        // Stores its own string, so the entry does not depend on the buffer behind the view.
        m_lines.emplace_back(kind, text);
    };
    m_token = Log::Subscribe(collect, Log::Scope::AllThreads);
}

LogCapture::~LogCapture() {
    Log::Unsubscribe(m_token);
}

std::vector<std::string> LogCapture::Lines() const {
    return Select([](LogKind) { return true; });
}

std::vector<std::string> LogCapture::Warnings() const {
    return Select([](LogKind kind) { return kind == LogKind::Warning; });
}

std::vector<std::string> LogCapture::Errors() const {
    return Select([](LogKind kind) { return kind == LogKind::Error || kind == LogKind::Exception; });
}

std::vector<std::string> LogCapture::Exceptions() const {
    return Select([](LogKind kind) { return kind == LogKind::Exception; });
}

// Searches a copy, after the lock is released. A line that holds `text` twice counts once, and an
// empty `text` matches every line.
int LogCapture::Count(std::string_view text) const {
    return std::ranges::count_if(Lines(), [&](const std::string& line) { return line.find(text) != line.npos; });
}

void LogCapture::Clear() {
    const std::lock_guard lock(m_mutex);
    m_lines.clear();
}

// Returns copies in the order of arrival, which stay valid after `Clear` or further logging.
std::vector<std::string> LogCapture::Select(bool (*wanted)(LogKind)) const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> selected;
    for (const auto& [kind, text] : m_lines)
        if (wanted(kind)) selected.push_back(text);
    return selected;
}

}  // namespace vokri::test
