#pragma once

#include <vector>

namespace vokri::engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// A cubic Hermite curve. It holds its end values outside its keys, and is 0 everywhere without keys.
struct Curve {
    std::vector<Keyframe> keys;  ///< In ascending time.

    /// A straight line between two points.
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;
};

}  // namespace vokri::engine
