#pragma once

// Where a phone build plugs in its debugging SDKs. Here they only record how they were started. Main thread only.

#include <string>

#include "platform/scene/Component.h"

namespace vokri::engine {

/// The in-game debug console and its live settings.
struct DebugConsole {
    enum class Trigger { TripleTap, TapAndHold, DoubleTap, DrawLaps, Shake };
    enum class Dock { Top, Bottom };
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight, CenterLeft, CenterRight, TopCenter, BottomCenter };

    static DebugConsole& Get();

    void Start() { started = true; }

    bool started = false;

    Trigger trigger = Trigger::TripleTap;  ///< The gesture that opens it.
    Corner triggerCorner = Corner::TopLeft;
    int lapsToOpen = 2;
    float shakeToOpen = 3;
    Dock dock = Dock::Top;
    float scale = 1;
    bool translucent = true;
    float transparency = 0.9f;
    bool unloadsOnClose = false;
};

/// The service that uploads crashes.
struct CrashReporter {
    static CrashReporter& Get();

    void Start(std::string id) {
        appId = std::move(id);
        started = true;
    }

    bool started = false;
    std::string appId;  ///< A setting: never logged.
    bool debugMode = false;
    bool handlesExceptions = false;

    // Sent with every report.
    std::string channel;
    std::string version;
    std::string user;
    int delaySeconds = 0;
};

/// On a living object, it lets a test runner drive the UI.
class UiAutomationAgent : public Component {};

}  // namespace vokri::engine
