#pragma once

#include "platform/desktop/DesktopHost.h"
#include "platform/io/Json.h"

namespace vokri::engine {

/// The desktop host's side of the SDK command channel.
class ChannelSdk {
public:
    static constexpr const char* kVersionName = "6.17.0";

    /// Made up, but the same for as long as the data folder is.
    static std::string DeviceId(std::string_view kind);

    explicit ChannelSdk(DesktopHost::SdkAnswers answers) : m_answers(std::move(answers)) {}

    /// A command with nothing to say, or an unknown one, answers with an empty text.
    std::string Run(std::string_view command, std::string_view operation, std::string_view argument);

private:
    std::string RunAnalytics(std::string_view operation, std::string_view argument);

    DesktopHost::SdkAnswers m_answers;
    Json m_superProperties = Json::Object();
};

}  // namespace vokri::engine
