#pragma once

#include <functional>
#include <map>

#include "platform/device/Host.h"

namespace vokri::test {

/// A host that records every call and answers as the test says; what it was told nothing about, it answers with null.
class RecordingHost : public engine::Host {
public:
    using Handler = std::function<engine::HostValue(const engine::HostCall&)>;

    void Answer(const std::string& method, engine::HostValue value);
    void Handle(const std::string& method, Handler handler);
    /// `command` is the name of an SDK command, or "name|P2" for one whose first parameter picks the answer.
    void AnswerCommand(const std::string& command, std::string text);

    /// Each call as "Method(a, 2, True)".
    std::vector<std::string> Calls() const;
    /// Each SDK command as "name|P2|P3|P4|P5".
    std::vector<std::string> Commands() const;
    int Count(std::string_view method) const;

    engine::HostValue Call(const engine::HostCall& call) override;

    std::vector<engine::HostCall> calls;
    /// Serves the calls that have no answer here, when set.
    std::shared_ptr<engine::Host> fallback;

private:
    std::map<std::string, Handler> m_handlers;
    std::map<std::string, std::string> m_commandAnswers;
};

}  // namespace vokri::test
