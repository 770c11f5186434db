#pragma once

#include <cstdint>

namespace vokri::DudoDod {

/// The eases that content can pick for a tween, and their functions.
class TweenerEase {
public:
    /// Content may store these as numbers, so their order is fixed. A tween takes `None` to mean its own curve.
    // clang-format off
    enum class EaseType : int32_t {
        None, Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InElastic, OutElastic, InOutElastic,
        InBack, OutBack, InOutBack,
        InBounce, OutBounce, InOutBounce,
        Flash, InFlash, OutFlash, InOutFlash,
        INTERNAL_Zero, INTERNAL_Custom,
        Spring, Punch,
    };
    // clang-format on

    /// Pure functions that go from `start` to `end` as `t` goes from 0 to 1. Only `Linear` and `Spring` limit `t`.
    /// Elastic, Back and Spring overshoot on the way; the Expo family misses its flat end by 1/1024.
    class EaseManager {
    public:
        using EaseDelegate = float (*)(float start, float end, float t);

        EaseManager() = delete;

        /// `None`, `Punch`, the Flash and INTERNAL values and unknown numbers act as `Linear`.
        static float EasingFromType(float start, float end, float t, EaseType type);

        static float Linear(float start, float end, float t);
        /// Between two angles in degrees, the short way round. The result is not wrapped.
        static float Clerp(float start, float end, float t);
        static float Spring(float start, float end, float t);
        /// A dying swing about 0.
        static float Punch(float amplitude, float t);

        static float InSine(float start, float end, float t);
        static float OutSine(float start, float end, float t);
        static float InOutSine(float start, float end, float t);
        static float InQuad(float start, float end, float t);
        static float OutQuad(float start, float end, float t);
        static float InOutQuad(float start, float end, float t);
        static float InCubic(float start, float end, float t);
        static float OutCubic(float start, float end, float t);
        static float InOutCubic(float start, float end, float t);
        static float InQuart(float start, float end, float t);
        static float OutQuart(float start, float end, float t);
        static float InOutQuart(float start, float end, float t);
        static float InQuint(float start, float end, float t);
        static float OutQuint(float start, float end, float t);
        static float InOutQuint(float start, float end, float t);
        static float InExpo(float start, float end, float t);
        static float OutExpo(float start, float end, float t);
        static float InOutExpo(float start, float end, float t);
        static float InCirc(float start, float end, float t);
        static float OutCirc(float start, float end, float t);
        static float InOutCirc(float start, float end, float t);
        static float InElastic(float start, float end, float t);
        static float OutElastic(float start, float end, float t);
        static float InOutElastic(float start, float end, float t);
        static float InBack(float start, float end, float t);
        static float OutBack(float start, float end, float t);
        static float InOutBack(float start, float end, float t);
        static float InBounce(float start, float end, float t);
        static float OutBounce(float start, float end, float t);
        static float InOutBounce(float start, float end, float t);
    };
};

using EaseType = TweenerEase::EaseType;
using EaseManager = TweenerEase::EaseManager;

}  // namespace vokri::DudoDod
