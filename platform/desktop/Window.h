#pragma once

#include <memory>
#include <string>

namespace vokri::engine {

/// The desktop window that is the app's screen. Its left mouse button acts as finger 0, so that code written for a
/// phone works. The user may resize it, and it follows when the app turns or resizes the screen.
class Window {
public:
    /// Throws `std::runtime_error` when there is no display.
    explicit Window(const std::string& title);
    ~Window();

    /// Before a frame: passes on input, a new size, focus, minimising and the request to close.
    void PumpEvents();
    /// After a frame: shows it.
    void Present();

private:
    class State;

    std::unique_ptr<State> m_state;
};

}  // namespace vokri::engine
