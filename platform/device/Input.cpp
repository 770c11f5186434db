/*
 * Turns injected input into one steady picture per frame. Everything injected joins a queue; the
 * first query or injection in a new frame clears the previous frame's changes, then takes entries
 * from the front until one must wait. Queries read the resulting shared state. A refused entry
 * also holds back those behind it, so events keep the order in which they came.
 */
#include "platform/device/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <variant>

#include "platform/scene/Time.h"

namespace vokri::engine::Input {
namespace {

constexpr float kAxisUnitsPerPixel = 0.1f;

struct MouseMove {
    Vector2 position;
};
struct ButtonChange {
    MouseButton button;
    bool down;
};
struct WheelTurn {
    Vector2 notches;
};
struct GyroscopeReading {
    Vector3 rate;
};
using Happening = std::variant<MouseMove, ButtonChange, WheelTurn, Touch, Keystroke, GyroscopeReading>;

// `changed` is set just for the frame in which `held` flipped; together they tell a press from a
// release.
struct Button {
    bool held = false;
    bool changed = false;
};

bool IsLeaving(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

/// The input of one frame, and what waits for the next.
class State {
public:
    /// Catching up on first use in a frame makes the answers right for every reader, whichever runs first.
    static State& Current() {
        static auto* const state = new State;
        state->CatchUp();
        return *state;
    }

    Button& Of(MouseButton button) { return m_buttons[static_cast<size_t>(button)]; }

    std::deque<Happening> queue;
    Vector2 mousePosition, mouseDelta, wheel;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    Vector3 rotationRate;
    bool gyroscopeEnabled = false;
    bool keyboardVisible = false;

private:
    void CatchUp() {
        while (m_frame < Time::FrameCount()) {
            // With entries waiting, frames that nobody read are replayed one by one. A press and
            // release queued in frame 5 and first read in frame 7 spend frame 6 on the press, so
            // frame 7 shows the release. An empty queue has nothing to replay and jumps to the
            // present.
            m_frame = queue.empty() ? Time::FrameCount() : m_frame + 1;
            ForgetLastFrame();
            while (!queue.empty() && std::visit([this](const auto& next) { return Take(next); }, queue.front()))
                queue.pop_front();
        }
    }

    void ForgetLastFrame() {
        mouseDelta = wheel = {};
        keystrokes.clear();
        for (Button& button : m_buttons) button.changed = false;
        // Lifted fingers stayed listed for one frame so that readers could see them leave.
        std::erase_if(touches, [](const Touch& touch) { return IsLeaving(touch.phase); });
        // The delta is left out of the braces, which sets it back to zero.
        for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
    }

    bool AnyButtonChanged() const { return std::ranges::any_of(m_buttons, &Button::changed); }

    // Each answers false for what must wait for the next frame.

    bool Take(const MouseMove& move) {
        // A move after a click waits, so that the click is seen at the place where it happened.
        if (AnyButtonChanged()) return false;
        mouseDelta += move.position - mousePosition;
        mousePosition = move.position;
        return true;
    }

    bool Take(const ButtonChange& change) {
        Button& button = Of(change.button);
        if (button.changed) return false;
        // A repeated report, such as down while already held, is accepted without counting as a
        // change.
        button = {change.down, button.held != change.down};
        return true;
    }

    bool Take(const WheelTurn& turn) {
        wheel += turn.notches;
        return true;
    }

    bool Take(const Keystroke& keystroke) {
        // The click that came first may be what gives a field the focus.
        if (AnyButtonChanged()) return false;
        keystrokes.push_back(keystroke);
        return true;
    }

    bool Take(const GyroscopeReading& reading) {
        rotationRate = reading.rate;
        return true;
    }

    bool Take(const Touch& report) {
        const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            // Other reports for an unlisted finger are dropped but still answered with true;
            // refusing one would block the queue for good.
            if (report.phase == TouchPhase::Began) Land(report);
            return true;
        }
        // A landing keeps its phase for its whole frame, and a finger that has left must be
        // removed before its id can land again.
        if (touch->phase == TouchPhase::Began || IsLeaving(touch->phase)) return false;

        const Vector2 step = report.position - touch->position;
        touch->position = report.position;
        touch->delta += step;
        if (IsLeaving(report.phase))
            touch->phase = report.phase;
        else if (step != Vector2())
            touch->phase = TouchPhase::Moved;
        if (m_mouseFinger == report.fingerId) DriveMouse(*touch, step);
        return true;
    }

    void Land(const Touch& touch) {
        // A finger that lands beside others, even beside one leaving in this frame, does not take
        // the mouse.
        if (touches.empty()) {
            m_mouseFinger = touch.fingerId;
            mousePosition = touch.position;
            Of(MouseButton::Left) = {.held = true, .changed = true};
        }
        touches.push_back(touch);
    }

    void DriveMouse(const Touch& touch, Vector2 step) {
        mousePosition = touch.position;
        mouseDelta += step;
        if (!IsLeaving(touch.phase)) return;
        // Fingers still down do not inherit the mouse; the next one to land on an empty screen
        // does.
        Of(MouseButton::Left) = {.held = false, .changed = true};
        m_mouseFinger.reset();
    }

    int64_t m_frame = 0;
    // Indexed by the value of `MouseButton`, so a further enumerator needs a further slot.
    std::array<Button, 3> m_buttons;
    std::optional<int> m_mouseFinger;
};

void Inject(Happening happening) {
    // `Current` catches up before the push, so the entry cannot show until the next frame.
    State::Current().queue.push_back(std::move(happening));
}

}  // namespace

Vector2 MousePosition() {
    return State::Current().mousePosition;
}

Vector2 MouseDelta() {
    return State::Current().mouseDelta;
}

Vector2 MouseAxes() {
    return MouseDelta() * kAxisUnitsPerPixel;
}

bool IsMouseHeld(MouseButton button) {
    return State::Current().Of(button).held;
}

bool MouseWentDown(MouseButton button) {
    return State::Current().Of(button).changed && IsMouseHeld(button);
}

bool MouseWentUp(MouseButton button) {
    return State::Current().Of(button).changed && !IsMouseHeld(button);
}

Vector2 Wheel() {
    return State::Current().wheel;
}

const std::vector<Touch>& Touches() {
    return State::Current().touches;
}

const std::vector<Keystroke>& Keystrokes() {
    return State::Current().keystrokes;
}

bool IsKeyboardVisible() {
    return State::Current().keyboardVisible;
}

void SetKeyboardVisible(bool visible) {
    State::Current().keyboardVisible = visible;
}

bool IsGyroscopeEnabled() {
    return State::Current().gyroscopeEnabled;
}

void SetGyroscopeEnabled(bool enabled) {
    State::Current().gyroscopeEnabled = enabled;
}

Vector3 RotationRate() {
    // Readings are stored while the gyroscope is off too, so switching it on gives the latest one
    // at once.
    return IsGyroscopeEnabled() ? State::Current().rotationRate : Vector3();
}

void InjectMouseMove(Vector2 position) {
    Inject(MouseMove{position});
}

void InjectMouseButton(MouseButton button, bool down) {
    Inject(ButtonChange{button, down});
}

void InjectWheel(Vector2 notches) {
    Inject(WheelTurn{notches});
}

void InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Inject(Touch{fingerId, phase, position});
}

void InjectKey(Key key) {
    Inject(Keystroke{key});
}

void InjectText(std::string text) {
    Inject(Keystroke{Key::None, std::move(text)});
}

void InjectRotationRate(Vector3 rate) {
    Inject(GyroscopeReading{rate});
}

}  // namespace vokri::engine::Input
