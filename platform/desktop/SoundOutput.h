#pragma once

#include <memory>

namespace vokri::engine {

/// Makes the audio sources heard. It only follows them, so the app runs the same without it. One at a time.
class SoundOutput {
public:
    /// Throws `std::runtime_error` when there is no sound device.
    SoundOutput();
    ~SoundOutput();

    /// After a frame: starts, pauses, stops and levels the mixer's channels to match the sources.
    void Update();

private:
    class State;

    std::unique_ptr<State> m_state;
};

}  // namespace vokri::engine
