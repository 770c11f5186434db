/*
 * Translates SDL events one at a time into calls of `Input`; event types not listed in `Feed` are
 * dropped. The left mouse button acts as a touch with finger 0, real fingers count from 1, and the
 * other buttons stay mouse buttons. The only state is whether the left button is held, which makes
 * a mouse movement either a drag or a plain move.
 */
#include "platform/desktop/InputFeed.h"

#include "platform/device/Screen.h"

namespace vokri::engine {
namespace {

constexpr int kMouseFinger = 0;

// Several key codes may lead to one key, as both Enter keys do. Codes not listed inject no key;
// typed characters come as `SDL_TEXTINPUT`.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},      {SDLK_ESCAPE, Key::Escape}, {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
};

/// The window counts rows from the top.
Vector2 ToScreenPoint(int x, int y) {
    // In a window 720 high, row 0 becomes 719 and row 719 becomes 0.
    return Vector2(x, Screen::Height() - 1 - y);
}

void FeedKey(const SDL_Keysym& pressed) {
    if (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) {
        // SDL hands over ownership of this text, which must go back through `SDL_free`.
        const std::unique_ptr<char, sdl::Deleter<SDL_free>> text(SDL_GetClipboardText());
        if (text && *text) Input::InjectText(text.get());
    }
    for (const auto& [code, key] : kKeys)
        if (code == pressed.sym) Input::InjectKey(key);
}

}  // namespace

InputFeed::InputFeed() {
    // The input layer lets the first finger drive the mouse itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Lets the click that brings the window to the front count as a click too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void InputFeed::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Continues the touch that `FeedButton` began, so it has to use the same finger.
            if (m_leftHeld)
                Input::InjectTouch(kMouseFinger, TouchPhase::Moved, ToScreenPoint(event.motion.x, event.motion.y));
            else
                Input::InjectMouseMove(ToScreenPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: FeedButton(event.button); break;
        case SDL_MOUSEWHEEL: Input::InjectWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_FINGERDOWN: FeedFinger(event.tfinger, TouchPhase::Began); break;
        case SDL_FINGERMOTION: FeedFinger(event.tfinger, TouchPhase::Moved); break;
        case SDL_FINGERUP: FeedFinger(event.tfinger, TouchPhase::Ended); break;
        case SDL_KEYDOWN: FeedKey(event.key.keysym); break;
        case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
    }
}

void InputFeed::FeedButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            m_leftHeld = down;
            Input::InjectTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended,
                               ToScreenPoint(event.x, event.y));
            break;
        case SDL_BUTTON_RIGHT: Input::InjectMouseButton(MouseButton::Right, down); break;
        case SDL_BUTTON_MIDDLE: Input::InjectMouseButton(MouseButton::Middle, down); break;
    }
}

void InputFeed::FeedFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // The low 16 bits of the id give 1 to 65536, so no finger is taken for the mouse.
    const int finger = kMouseFinger + 1 + static_cast<uint16_t>(event.fingerId);
    // SDL gives fractions of the window from the top left. On a 1280 x 720 screen (0.25, 0.25)
    // becomes (320, 540).
    Input::InjectTouch(finger, phase, Vector2(event.x, 1 - event.y) * Screen::Size());
}

}  // namespace vokri::engine
