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

/// A console shows colour markup as colour; standard error is plain text, so the markup is left out there.
std::string WithoutColour(std::string_view text) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    std::string plain;
    plain.reserve(text.size());
    // The next ">" is looked for only once the last one found lies behind, so a line costs its length.
    size_t nextEnd = 0;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(kClose)) {
            at += kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            if (nextEnd != text.npos && nextEnd <= at) nextEnd = text.find('>', at);
            if (nextEnd != text.npos) {
                at = nextEnd + 1;
                continue;
            }
        }
        plain += text[at++];
    }
    return plain;
}

void Print(LogKind kind, std::string_view text) {
    static constexpr std::string_view kLabels[] = {"info", "warning", "error", "exception"};
    // One write, so that lines from several threads stay whole.
    const std::string line = fmt::format("[{}] {}\n", kLabels[static_cast<int>(kind)], WithoutColour(text));
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string Excerpt(std::string_view outside) {
    if (outside.size() <= kExcerptLimit) return std::string(outside);
    // Not inside a character of several bytes.
    size_t end = kExcerptLimit;
    while (end > 0 && (static_cast<unsigned char>(outside[end]) & 0xC0) == 0x80) --end;
    return fmt::format("{}... ({} bytes cut)", outside.substr(0, end), outside.size() - end);
}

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

void CurrentException(std::string_view where) {
    const std::string place = where.empty() ? "" : fmt::format("{}: ", where);
    try {
        throw;
    } catch (const std::exception& error) {
        Write(LogKind::Exception, place + error.what());
    } catch (...) {
        Write(LogKind::Exception, place + "unknown exception");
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
