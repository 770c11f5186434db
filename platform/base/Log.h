#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace vokri::engine {

enum class LogKind { Info, Warning, Error, Exception };

/// The engine's log. Any thread may write; each line goes to standard error and to the subscribers.
namespace Log {

void Write(LogKind kind, std::string_view text);

/// The most bytes of a text from outside that a line carries.
inline constexpr size_t kExcerptLimit = 2048;
/// A text from outside (a URL, a listed path, a server's reason) as a line may carry it: beyond the limit it is cut,
/// with a mark that says how much, so that no server decides how long a line is.
std::string Excerpt(std::string_view outside);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// Logs the exception that is being handled, after the place where it was thrown when that is given. Call it inside a
/// `catch` block.
void CurrentException(std::string_view where = {});

using Subscriber = std::function<void(LogKind kind, std::string_view text)>;

/// Which lines a subscriber hears. It is called on the thread that wrote the line, one call at a time.
enum class Scope { ThisThread, AllThreads };

ListenerToken Subscribe(Subscriber subscriber, Scope scope = Scope::ThisThread);
void Unsubscribe(ListenerToken token);

}  // namespace Log

/// Runs `action` and logs what it throws, so that one failing callback does not stop those after it.
template <class Action>
void Guarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        Log::CurrentException();
    }
}

/// The same, and the line begins with the text that `where` gives; it is asked for only when `action` throws.
template <class Action, class Where>
void Guarded(Action&& action, Where&& where) noexcept {
    try {
        action();
    } catch (...) {
        Log::CurrentException(where());
    }
}

}  // namespace vokri::engine
