/*
 * Keeps one global frame clock and publishes from it the four values that the inline readers in
 * Time return. BeginFrame advances real and scaled time and publishes the frame's values. After
 * it, each NextFixedStep that returns true moves fixed time on by one step and publishes that
 * step's values; the call that returns false puts the frame's values back.
 */
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/FrameClock.h"

namespace vokri::engine {

constinit FrameClock g_frameClock;
constinit Time::detail::StepTime Time::detail::g_stepTime;

namespace {

Time::detail::StepTime FrameTime(const FrameClock& clock) {
    return {static_cast<float>(clock.scaled), clock.delta, static_cast<float>(clock.real), clock.realDelta};
}

Time::detail::StepTime FixedStepTime(const FrameClock& clock) {
    // The real time that a stretch of this frame's scaled time stands for.
    const auto unscale = [&](double seconds) { return clock.frameScale > 0 ? seconds / clock.frameScale : 0; };
    // With real 10, scaled 4, fixed 3.9 and frameScale 0.5, the step lies 0.1 scaled or 0.2 real
    // seconds back, so its unscaled time is 9.8.
    return {static_cast<float>(clock.fixed), FrameClock::kFixedDelta,
            static_cast<float>(clock.real - unscale(clock.scaled - clock.fixed)),
            static_cast<float>(unscale(FrameClock::kFixedDelta))};
}

}  // namespace

void FrameClock::BeginFrame(float seconds) {
    ++frame;
    // Frozen for the frame, as SetScale may change scale midway and FixedStepTime must divide by
    // the factor used for delta.
    frameScale = scale;
    realDelta = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
    // Capped before scaling: 2 seconds with maxDelta 0.1 and scale 0.5 add 0.05 to scaled but all
    // 2 to real.
    delta = std::min(realDelta, maxDelta) * scale;
    real += realDelta;
    scaled += delta;
    Time::detail::g_stepTime = FrameTime(*this);
}

bool FrameClock::NextFixedStep() {
    const bool inFixedStep = Reached(scaled, fixed + kFixedDelta);
    if (inFixedStep) fixed += kFixedDelta;
    Time::detail::g_stepTime = inFixedStep ? FixedStepTime(*this) : FrameTime(*this);
    return inFixedStep;
}

namespace Time {
namespace {

constexpr FrameClock& clock = g_frameClock;

}  // namespace

float Real() {
    return static_cast<float>(clock.real);
}

int64_t FrameCount() {
    return clock.frame;
}

float Scale() {
    return clock.scale;
}

void SetScale(float scale) {
    if (std::isfinite(scale) && scale >= 0)
        clock.scale = scale;
    else
        Log::Error("Time.SetScale: the scale must be finite and not negative");
}

float FixedDelta() {
    return FrameClock::kFixedDelta;
}

void SetMaxDelta(float seconds) {
    clock.maxDelta = seconds;
}

int TargetFrameRate() {
    return clock.targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    clock.targetFrameRate = framesPerSecond;
}

}  // namespace Time
}  // namespace vokri::engine
