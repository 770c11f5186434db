#pragma once

#include <map>

#include "platform/device/Host.h"

namespace vokri::engine {

/// Stands in for the Android host application and its channel SDKs: a phone on Wi-Fi with version "6.17.0" installed,
/// no notch and no privacy dialog of its own. External storage is "sdcard" in the data folder. What a desktop cannot
/// do, such as paying or installing, is only logged.
class DesktopHost final : public Host {
public:
    /// SDK command names, and what to answer in place of the usual.
    using SdkAnswers = std::map<std::string, std::string, std::less<>>;

    /// Creates the external storage, so the application's folders must be set.
    explicit DesktopHost(SdkAnswers answers = {});
    ~DesktopHost() override;

    HostValue Call(const HostCall& call) override;

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace vokri::engine
