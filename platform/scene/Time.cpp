#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/FrameClock.h"

namespace vokri::engine {

constinit FrameClock g_frameClock;

void FrameClock::BeginFrame(float seconds) {
    ++frame;
    frameScale = scale;
    realDelta = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
    delta = std::min(realDelta, maxDelta) * scale;
    real += realDelta;
    scaled += delta;
}

bool FrameClock::NextFixedStep() {
    inFixedStep = Reached(scaled, fixed + kFixedDelta);
    if (inFixedStep) fixed += kFixedDelta;
    return inFixedStep;
}

namespace Time {
namespace {

constexpr FrameClock& clock = g_frameClock;

/// The real time that a stretch of this frame's scaled time stands for.
double Unscale(double seconds) {
    return clock.frameScale > 0 ? seconds / clock.frameScale : 0;
}

}  // namespace

float Now() {
    return static_cast<float>(clock.inFixedStep ? clock.fixed : clock.scaled);
}

float Delta() {
    return clock.inFixedStep ? FixedDelta() : clock.delta;
}

float UnscaledNow() {
    return static_cast<float>(clock.real - (clock.inFixedStep ? Unscale(clock.scaled - clock.fixed) : 0));
}

float UnscaledDelta() {
    return clock.inFixedStep ? static_cast<float>(Unscale(FixedDelta())) : clock.realDelta;
}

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
