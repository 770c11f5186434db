#pragma once

#include <optional>

#include "apps/player/Options.h"
#include "apps/player/Script.h"
#include "platform/desktop/SoundOutput.h"
#include "platform/desktop/Window.h"

namespace vokri::player {

/// Sets the platform up for one app and runs its frame loop.
class Player {
public:
    /// Throws `std::runtime_error` when the folders, the settings, the first scene, the script or the display cannot be
    /// used.
    explicit Player(Options options);

    /// Runs frames until there is a reason to stop, then shuts the world down.
    ExitStatus Run();

private:
    void StartScript();
    void OpenDevices();
    void RunFrame(float seconds);
    /// Nothing while the loop is to go on.
    std::optional<ExitStatus> Outcome(double secondsRunning) const;
    double SecondsPerFrame() const;

    Options m_options;
    std::optional<engine::Window> m_window;
    std::optional<engine::SoundOutput> m_sound;
    std::optional<Script> m_script;
    bool m_firstSceneFailed = false;
};

}  // namespace vokri::player
