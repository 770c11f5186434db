/*
 * Turns a progress t into a value on the way from start to end along a chosen curve, and keeps no
 * state between calls. Small helpers draw the basic shapes, and the public functions stretch them
 * by end - start and shift them by start. An Out shape is its In shape turned about the midpoint,
 * and an InOut shape joins half-size copies of the two. EasingFromType picks one by its enum
 * value. Few of them limit t, so the caller has to keep it in range.
 */
#include "scenekit/tween/TweenerEase.h"

#include <cmath>

#include "platform/base/Math.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4;

template <int N>
float Power(float x) {
    if constexpr (N == 1)
        return x;
    else
        return Power<N - 1>(x) * x;
}

template <int N>
float OutPower(float t) {
    return 1 - Power<N>(1 - t);
}

/// From 0 to 2 as `u` goes from 0 to 2.
template <int N>
float InOutPower(float u) {
    // Both branches give 1 at u = 1, so the halves join without a jump. With N = 3, u = 0.5 gives
    // 0.125 and u = 1.5 gives 1.875; callers pass 2 * t and halve the result.
    return u < 1 ? Power<N>(u) : 2 - Power<N>(2 - u);
}

/// Halves ten times between 0 and 1.
float Decay(float t) {
    return std::exp2(-10 * t);
}

// Height of a unit circle at x. Outside -1..1 the root is NaN, so InCirc, for one, cannot take a t
// of 1.1.
float Arc(float x) {
    return std::sqrt(1 - x * x);
}

// Repeats every 0.3 of t. Taking kElasticPhase, a quarter period, off t makes it start at -1
// instead of 0.
float Wave(float t) {
    return std::sin(t * (2 * kPi) / kElasticPeriod);
}

/// A fall and three ever smaller rebounds, all on the same parabola.
float Bounce(float t) {
    constexpr float kGravity = 7.5625f;
    // Neighbouring pieces meet at 1, the floor of the bounce. At t = 0.3636 the first gives 7.5625
    // * 0.1322 = 1 and the second 7.5625 * 0.0331 + 0.75 = 1, so changing one number alone opens a
    // jump.
    if (t < 0.36363637f) return kGravity * Power<2>(t);
    if (t < 0.72727275f) return kGravity * Power<2>(t - 0.54545456f) + 0.75f;
    if (t < 2.5 / 2.75) return kGravity * Power<2>(t - 0.8181818f) + 0.9375f;
    return kGravity * Power<2>(t - 0.95454544f) + 0.984375f;
}

}  // namespace

// Every running tween comes through here each frame: a switch lets the formulas be inlined, which a table would not.
[[gnu::flatten]] float EaseManager::EasingFromType(float start, float end, float t, EaseType type) {
    switch (type) {
        case EaseType::InSine: return InSine(start, end, t);
        case EaseType::OutSine: return OutSine(start, end, t);
        case EaseType::InOutSine: return InOutSine(start, end, t);
        case EaseType::InQuad: return InQuad(start, end, t);
        case EaseType::OutQuad: return OutQuad(start, end, t);
        case EaseType::InOutQuad: return InOutQuad(start, end, t);
        case EaseType::InCubic: return InCubic(start, end, t);
        case EaseType::OutCubic: return OutCubic(start, end, t);
        case EaseType::InOutCubic: return InOutCubic(start, end, t);
        case EaseType::InQuart: return InQuart(start, end, t);
        case EaseType::OutQuart: return OutQuart(start, end, t);
        case EaseType::InOutQuart: return InOutQuart(start, end, t);
        case EaseType::InQuint: return InQuint(start, end, t);
        case EaseType::OutQuint: return OutQuint(start, end, t);
        case EaseType::InOutQuint: return InOutQuint(start, end, t);
        case EaseType::InExpo: return InExpo(start, end, t);
        case EaseType::OutExpo: return OutExpo(start, end, t);
        case EaseType::InOutExpo: return InOutExpo(start, end, t);
        case EaseType::InCirc: return InCirc(start, end, t);
        case EaseType::OutCirc: return OutCirc(start, end, t);
        case EaseType::InOutCirc: return InOutCirc(start, end, t);
        case EaseType::InElastic: return InElastic(start, end, t);
        case EaseType::OutElastic: return OutElastic(start, end, t);
        case EaseType::InOutElastic: return InOutElastic(start, end, t);
        case EaseType::InBack: return InBack(start, end, t);
        case EaseType::OutBack: return OutBack(start, end, t);
        case EaseType::InOutBack: return InOutBack(start, end, t);
        case EaseType::InBounce: return InBounce(start, end, t);
        case EaseType::OutBounce: return OutBounce(start, end, t);
        case EaseType::InOutBounce: return InOutBounce(start, end, t);
        case EaseType::Spring: return Spring(start, end, t);
        // An ease added to the enum without a case here runs linearly, with no error.
        default: return Linear(start, end, t);
    }
}

float EaseManager::Linear(float start, float end, float t) {
    return Lerp(start, end, t);
}

float EaseManager::Clerp(float start, float end, float t) {
    // When the direct way is longer than half a turn, one full turn is added or taken off. From
    // 350 to 10 the difference is -340, so this adds 20 * t and ends at 370.
    if (end - start < -180) return start + (360 - start + end) * t;
    if (end - start > 180) return start - (360 - end + start) * t;
    return LerpUnclamped(start, end, t);
}

float EaseManager::Spring(float start, float end, float t) {
    // Beyond 1 the power below would have a negative base and a fractional exponent, which is NaN.
    const float v = Clamp01(t);
    const float swing = std::sin(v * kPi * (0.2f + 2.5f * Power<3>(v))) * std::pow(1 - v, 2.2f);
    // Unclamped, so that the value can pass the end: at v = 0.5 the swing is about 0.157, and
    // 0.657 * 1.6 gives about 1.05. At v = 1 the swing is 0 and the last factor 1.
    return LerpUnclamped(start, end, (swing + v) * (1 + 1.2f * (1 - v)));
}

float EaseManager::Punch(float amplitude, float t) {
    // At t = 1 the product would still be about 0.0008 of the amplitude, so the ends are set to 0
    // by hand.
    return t == 0 || t == 1 ? 0 : amplitude * Decay(t) * Wave(t);
}

float EaseManager::InSine(float start, float end, float t) {
    return start + (end - start) - (end - start) * std::cos(t * kHalfPi);
}

float EaseManager::OutSine(float start, float end, float t) {
    return start + (end - start) * std::sin(t * kHalfPi);
}

float EaseManager::InOutSine(float start, float end, float t) {
    return start - (end - start) / 2 * (std::cos(kPi * t) - 1);
}

float EaseManager::InQuad(float start, float end, float t) {
    return start + (end - start) * Power<2>(t);
}

float EaseManager::OutQuad(float start, float end, float t) {
    // This is 1 - (1 - t)^2 multiplied out: t = 0.5 gives -0.5 * -1.5 = 0.75 of the way.
    return start - (end - start) * t * (t - 2);
}

float EaseManager::InOutQuad(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) return start + half * Power<2>(u);
    return start - half * ((u - 1) * (u - 3) - 1);
}

float EaseManager::InCubic(float start, float end, float t) {
    return start + (end - start) * Power<3>(t);
}

float EaseManager::OutCubic(float start, float end, float t) {
    return start + (end - start) * OutPower<3>(t);
}

float EaseManager::InOutCubic(float start, float end, float t) {
    return start + (end - start) / 2 * InOutPower<3>(2 * t);
}

float EaseManager::InQuart(float start, float end, float t) {
    return start + (end - start) * Power<4>(t);
}

float EaseManager::OutQuart(float start, float end, float t) {
    return start + (end - start) * OutPower<4>(t);
}

float EaseManager::InOutQuart(float start, float end, float t) {
    return start + (end - start) / 2 * InOutPower<4>(2 * t);
}

float EaseManager::InQuint(float start, float end, float t) {
    return start + (end - start) * Power<5>(t);
}

float EaseManager::OutQuint(float start, float end, float t) {
    return start + (end - start) * OutPower<5>(t);
}

float EaseManager::InOutQuint(float start, float end, float t) {
    return start + (end - start) / 2 * InOutPower<5>(2 * t);
}

float EaseManager::InExpo(float start, float end, float t) {
    return start + (end - start) * Decay(1 - t);
}

float EaseManager::OutExpo(float start, float end, float t) {
    return start + (end - start) * (1 - Decay(t));
}

float EaseManager::InOutExpo(float start, float end, float t) {
    const float u = 2 * t;
    return start + (end - start) / 2 * (u < 1 ? Decay(1 - u) : 2 - Decay(u - 1));
}

float EaseManager::InCirc(float start, float end, float t) {
    return start + (end - start) * (1 - Arc(t));
}

float EaseManager::OutCirc(float start, float end, float t) {
    return start + (end - start) * Arc(t - 1);
}

float EaseManager::InOutCirc(float start, float end, float t) {
    const float u = 2 * t;
    return start + (end - start) / 2 * (u < 1 ? 1 - Arc(u) : Arc(u - 2) + 1);
}

float EaseManager::InElastic(float start, float end, float t) {
    // The formula alone would miss start by about 1/2048 of the distance here, so both ends are
    // returned as they are.
    if (t == 0) return start;
    if (t == 1) return end;
    return start - (end - start) * Decay(1 - t) * Wave(t - 1 - kElasticPhase);
}

float EaseManager::OutElastic(float start, float end, float t) {
    if (t == 0) return start;
    if (t == 1) return end;
    return start + (end - start) + (end - start) * Decay(t) * Wave(t - kElasticPhase);
}

float EaseManager::InOutElastic(float start, float end, float t) {
    if (t == 0) return start;
    if (t == 1) return end;
    // w goes from -1 to 1. At w = 0 the swing is minus half the distance, so both branches below
    // give the midpoint.
    const float w = 2 * t - 1;
    const float swing = 0.5f * (end - start) * Decay(std::abs(w)) * Wave(w - kElasticPhase);
    return w < 0 ? start - swing : start + (end - start) + swing;
}

float EaseManager::InBack(float start, float end, float t) {
    // The two constants differ by 1, so t = 1 lands on end. Below t = 0.63 the bracket is negative
    // and the value dips behind start, by about a tenth of the distance at most.
    return start + (end - start) * t * t * (2.70158f * t - 1.70158f);
}

float EaseManager::OutBack(float start, float end, float t) {
    return start + (end - start) * (Power<2>(t - 1) * (2.70158f * (t - 1) + 1.70158f) + 1);
}

float EaseManager::InOutBack(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    // Larger constants than in InBack, because the half distance shrinks the dip as well; it is
    // again about a tenth of the whole distance.
    if (u < 1) return start + half * u * u * (3.5949094f * u - 2.5949094f);
    return start + half * (Power<2>(u - 2) * (3.5949094f * (u - 2) + 2.5949094f) + 2);
}

float EaseManager::InBounce(float start, float end, float t) {
    return start + (end - start) - (end - start) * Bounce(1 - t);
}

float EaseManager::OutBounce(float start, float end, float t) {
    return start + (end - start) * Bounce(t);
}

float EaseManager::InOutBounce(float start, float end, float t) {
    const float distance = end - start;
    // Plays the bounce backwards, then forwards. At t = 0.5 both halves use Bounce(0), which is 0,
    // and meet at the midpoint.
    if (t < 0.5f) return start + (distance - distance * Bounce(1 - 2 * t)) * 0.5f;
    return start + distance * 0.5f + distance * Bounce(2 * t - 1) * 0.5f;
}

}  // namespace vokri::DudoDod
