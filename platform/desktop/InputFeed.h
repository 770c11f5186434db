#pragma once

#include "platform/desktop/Sdl.h"
#include "platform/device/Input.h"

namespace vokri::engine {

/// Turns a window's mouse, touch and keyboard events into the app's input.
class InputFeed {
public:
    InputFeed();

    void Feed(const SDL_Event& event);

private:
    void FeedButton(const SDL_MouseButtonEvent& event);
    void FeedFinger(const SDL_TouchFingerEvent& event, TouchPhase phase);

    bool m_leftHeld = false;
};

}  // namespace vokri::engine
