#pragma once

#include <cstdint>

/// The frame loop's clocks, in seconds since it began. They stand still within a frame and move only by what
/// `World::Step` is given, so tests control all of them. Main thread only.
namespace vokri::engine::Time {

namespace detail {

/// Worked out once for each step, as thousands of components may read it.
struct StepTime {
    float now = 0, delta = 0, unscaledNow = 0, unscaledDelta = 0;
};

extern constinit StepTime g_stepTime;

}  // namespace detail

/// Scaled time. Inside a fixed step, these four give that step's time and length.
inline float Now() {
    return detail::g_stepTime.now;
}
inline float Delta() {
    return detail::g_stepTime.delta;
}
inline float UnscaledNow() {
    return detail::g_stepTime.unscaledNow;
}
inline float UnscaledDelta() {
    return detail::g_stepTime.unscaledDelta;
}

/// Real time at the start of this frame, whatever the step.
float Real();

/// 0 before the first frame, 1 during it.
int64_t FrameCount();

float Scale();
/// 0 stops scaled time. A negative or non-finite scale is refused with an error in the log.
void SetScale(float scale);

/// The length of a fixed step in scaled time.
float FixedDelta();

/// The most that one frame adds to scaled time before scaling, so that a stall is not replayed. No limit at first.
void SetMaxDelta(float seconds);

/// The frames per second that the app asks of whoever runs the loop; -1 leaves it open.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

}  // namespace vokri::engine::Time
