#pragma once

#include "platform/device/DebugTools.h"

namespace vokri {

/// The options that the debug console shows for itself. A getter reads the console. A setter changes the console and
/// saves the value in the preference store, under "plugin_dbgconsole_" and the option's name in lower case.
class DebugOptions {
public:
    using Console = engine::DebugConsole;

    Console::Trigger TriggerBehaviour() const { return Console::Get().trigger; }
    void SetTriggerBehaviour(Console::Trigger value);

    Console::Corner TriggerPosition() const { return Console::Get().triggerCorner; }
    void SetTriggerPosition(Console::Corner value);

    int RequiredLapCount() const { return Console::Get().lapsToOpen; }
    void SetRequiredLapCount(int value);

    float ShakeAcceleration() const { return Console::Get().shakeToOpen; }
    /// The one option that is not stored.
    void SetShakeAcceleration(float value) { Console::Get().shakeToOpen = value; }

    Console::Dock ConsoleAlignment() const { return Console::Get().dock; }
    void SetConsoleAlignment(Console::Dock value);

    float UIScale() const { return Console::Get().scale; }
    void SetUIScale(float value);

    bool EnableBackgroundTransparency() const { return Console::Get().translucent; }
    void SetEnableBackgroundTransparency(bool value);

    float BackgroundTransparency() const { return Console::Get().transparency; }
    void SetBackgroundTransparency(float value);

    bool UnloadOnClose() const { return Console::Get().unloadsOnClose; }
    void SetUnloadOnClose(bool value);
};

}  // namespace vokri
