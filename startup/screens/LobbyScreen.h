#pragma once

#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri {

/// The base of a screen that hears the lobby from its creation to its destruction, at priority 0.
class LobbyScreen : public engine::Component, public ITQHttpListener {
public:
    int GetHttpListenerPriority() const override { return 0; }

protected:
    // A subclass that overrides one of these calls it too.
    void OnCreate() override;
    void OnDestroy() override;

    /// One of the host's device identifiers, such as "tavoId".
    static std::string DeviceInfo(std::string_view name);
};

}  // namespace vokri
