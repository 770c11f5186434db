#include "platform/base/Log.h"

#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace vokri::engine::Log {
namespace {

struct Listeners {
    std::recursive_mutex mutex;  // A subscriber may write and unsubscribe.
    Event<LogKind, std::string_view> onLine;
    bool delivering = false;
};

Listeners& GetListeners() {
    static Listeners& listeners = *new Listeners;
    return listeners;
}

void Print(LogKind kind, std::string_view text) {
    static constexpr std::string_view kLabels[] = {"info", "warning", "error", "exception"};
    // One write, so that lines from several threads stay whole.
    const std::string line = fmt::format("[{}] {}\n", kLabels[static_cast<int>(kind)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Write(LogKind kind, std::string_view text) {
    Print(kind, text);

    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    if (listeners.delivering) return;  // What a subscriber writes is only printed, or it would never end.
    listeners.delivering = true;
    listeners.onLine(kind, text);
    listeners.delivering = false;
}

void Info(std::string_view text) {
    Write(LogKind::Info, text);
}

void Warning(std::string_view text) {
    Write(LogKind::Warning, text);
}

void Error(std::string_view text) {
    Write(LogKind::Error, text);
}

void CurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        Write(LogKind::Exception, error.what());
    } catch (...) {
        Write(LogKind::Exception, "unknown exception");
    }
}

ListenerToken Subscribe(Subscriber subscriber, Scope scope) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    return listeners.onLine.Add([subscriber = std::move(subscriber), scope, home = std::this_thread::get_id()](
                                    LogKind kind, std::string_view text) {
        if (scope == Scope::AllThreads || std::this_thread::get_id() == home) Guarded([&] { subscriber(kind, text); });
    });
}

void Unsubscribe(ListenerToken token) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    listeners.onLine.Remove(token);
}

}  // namespace vokri::engine::Log
