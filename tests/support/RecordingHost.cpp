/*
 * Stands in for a host: `Call` records each call, then looks for an answer among the ones the test
 * registered, and last in `fallback`. The query methods turn the same record into text for
 * expectations.
 */
#include "tests/support/RecordingHost.h"

#include <algorithm>

#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri::test {

using namespace engine;

namespace {

constexpr std::string_view kCommandMethod = "sdkCommand";

// Gives one text per argument. Strings come unquoted and objects show only their class name, so
// null and the string "null" look the same.
std::vector<std::string> ArgumentsOf(const HostCall& call) {
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool value) const { return ToText(value); }
        std::string operator()(int value) const { return ToText(value); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const HostObject& object) const { return object.className; }
    };
    std::vector<std::string> texts;
    for (const HostValue& argument : call.arguments) texts.push_back(std::visit(Printer(), argument));
    return texts;
}

}  // namespace

void RecordingHost::Answer(const std::string& method, HostValue value) {
    Handle(method, [value](const HostCall&) { return value; });
}

// A later registration for the same method replaces the earlier one, whether it came from here or
// from `Answer`.
void RecordingHost::Handle(const std::string& method, Handler handler) {
    m_handlers[method] = std::move(handler);
}

void RecordingHost::AnswerCommand(const std::string& command, std::string text) {
    m_commandAnswers[command] = std::move(text);
}

std::vector<std::string> RecordingHost::Calls() const {
    std::vector<std::string> lines;
    for (const HostCall& call : calls) lines.push_back(call.method + "(" + Join(ArgumentsOf(call), ", ") + ")");
    return lines;
}

std::vector<std::string> RecordingHost::Commands() const {
    std::vector<std::string> lines;
    for (const HostCall& call : calls)
        if (call.method == kCommandMethod) lines.push_back(Join(ArgumentsOf(call), "|"));
    return lines;
}

int RecordingHost::Count(std::string_view method) const {
    // Matches the whole method name; SDK commands all count under `kCommandMethod`, whatever their
    // own name.
    return static_cast<int>(std::ranges::count(calls, method, &HostCall::method));
}

HostValue RecordingHost::Call(const HostCall& call) {
    // Recorded before any handler runs, so a handler that looks at `calls` finds its own call
    // last.
    calls.push_back(call);
    if (call.method == kCommandMethod) {
        const std::vector<std::string> arguments = ArgumentsOf(call);
        // The more specific key goes first: for the arguments "show" and "banner", "show|banner"
        // wins over "show". A command must carry at least two arguments, or `at` throws.
        for (const std::string& key : {arguments.at(0) + "|" + arguments.at(1), arguments.at(0)})
            if (m_commandAnswers.contains(key)) return m_commandAnswers[key];
    }
    // Also serves commands without an answer of their own, if a handler is set for
    // `kCommandMethod`.
    if (m_handlers.contains(call.method)) return m_handlers[call.method](call);
    return fallback ? fallback->Call(call) : HostValue();
}

}  // namespace vokri::test
