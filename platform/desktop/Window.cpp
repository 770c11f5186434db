/*
 * Connects an SDL window to the app's screen, input and world. PumpEvents drains the event queue,
 * sending window events to Handle and other input to the feed. Present first brings the window to
 * the size the app wants and then paints. Both sides share m_size, the last size on which screen
 * and window agreed, which keeps a resize from echoing back and forth.
 */
#include "platform/desktop/Window.h"

#include "platform/desktop/InputFeed.h"
#include "platform/desktop/Painter.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

SDL_Window* OpenWindow(const std::string& title) {
    // Without a display the library falls back on a driver that shows nothing. Only take that when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // The hint is set when a driver was requested, by code or through the environment, and then a
    // hidden driver is accepted.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("cannot open a window: there is no display");
    return sdl::Check(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                                       Screen::Height(), SDL_WINDOW_RESIZABLE),
                      "open a window");
}

}  // namespace

class Window::State {
public:
    explicit State(const std::string& title)
        : m_window(OpenWindow(title)),
          m_renderer(sdl::Check(SDL_CreateRenderer(m_window.get(), -1, 0), "draw in the window")),
          m_painter(*m_renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_renderer.get(), &info);
        Application::Get().system.graphicsDeviceName = info.name;
        // Only the first display is asked, and if that fails no resolution is reported.
        if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0)
            Screen::ReportResolution(Resolution{mode.w, mode.h, mode.refresh_rate});
    }

    void PumpEvents() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT)
                Application::Quit();
            else if (event.type == SDL_WINDOWEVENT)
                Handle(event.window);
            else
                m_input.Feed(event);
        }
    }

    void Present() {
        // A difference here means that the app changed the size, since Handle has already recorded
        // what the user did.
        if (m_size != Screen::Size()) {
            m_size = Screen::Size();
            SDL_SetWindowSize(m_window.get(), Screen::Width(), Screen::Height());
        }
        // The size is still followed while minimised; only the drawing is skipped.
        if (m_minimised) return;
        Guarded([this] { m_painter.Paint(); });
        SDL_RenderPresent(m_renderer.get());
    }

private:
    void Handle(const SDL_WindowEvent& event) {
        switch (event.event) {
            // Sent for resizes by the user and for those made through SDL_SetWindowSize alike.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Screen::ReportSize(event.data1, event.data2);
                // Read back from the screen rather than taken from the event, so that Present
                // compares like with like.
                m_size = Screen::Size();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: World::Get().NotifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: World::Get().NotifyFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: SetMinimised(false); break;
        }
    }

    void SetMinimised(bool minimised) {
        // Only a real change is passed on: maximising a window that was visible leaves the flag
        // false and resumes nothing.
        if (std::exchange(m_minimised, minimised) != minimised) World::Get().NotifyPause(minimised);
    }

    // The order of these members matters. Video must run before the window opens and the driver is
    // queried, and the renderer needs the window. Destruction goes in reverse, so the painter's
    // textures are freed while their renderer still exists.
    sdl::Subsystem m_video{SDL_INIT_VIDEO, "open a window"};
    sdl::WindowPtr m_window;
    sdl::RendererPtr m_renderer;
    Painter m_painter;
    InputFeed m_input;
    Vector2 m_size = Screen::Size();
    bool m_minimised = false;
};

Window::Window(const std::string& title) : m_state(std::make_unique<State>(title)) {}

Window::~Window() = default;

void Window::PumpEvents() {
    m_state->PumpEvents();
}

void Window::Present() {
    m_state->Present();
}

}  // namespace vokri::engine
