#pragma once

#include <cstdint>
#include <limits>

namespace vokri::engine {

/// The state behind `Time`. Sums are kept in double, so that hours of frames do not drift.
/// Internal to the scene layer.
struct FrameClock {
    static constexpr float kFixedDelta = 0.02f;

    /// Forgives the rounding of float steps: three frames of 0.1 s do end a wait of 0.3 s.
    static bool Reached(double now, double due) { return now + 1e-6 >= due; }

    void BeginFrame(float seconds);
    /// Enters the next fixed step that is due, or leaves the fixed steps and says so.
    bool NextFixedStep();

    double scaled = 0;
    double real = 0;
    double fixed = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    float maxDelta = std::numeric_limits<float>::infinity();
    float frameScale = 1;  ///< The scale with which this frame began.
    int64_t frame = 0;
    int targetFrameRate = -1;
};

extern constinit FrameClock g_frameClock;

}  // namespace vokri::engine
