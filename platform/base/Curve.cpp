#include "platform/base/Curve.h"

#include <algorithm>
#include <cmath>

namespace vokri::engine {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    if (startTime == endTime) return {{{startTime, startValue}}};
    const float slope = (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Keyframe& from = next[-1];
    const Keyframe& to = *next;
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;  // A step.

    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * span * from.outTangent +
           (3 * t2 - 2 * t3) * to.value + (t3 - t2) * span * to.inTangent;
}

}  // namespace vokri::engine
