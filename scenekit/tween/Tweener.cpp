/*
 * Advances a factor between 0 and 1 over time, shapes it by an ease or a curve and passes it to
 * OnUpdate, where a subclass writes its value. The frame callbacks, Play and Restart lead to Step,
 * which waits out the delay, adds the time passed and then samples, wraps or finishes. The sign of
 * m_fAmountPerDelta is the direction. m_bStarted and m_bEnabled tell whether the start time still
 * has to be set, and m_bIdle holds back a finished tween that stays enabled.
 */
#include "scenekit/tween/Tweener.h"

#include <cmath>

#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

// Negative values wrap upwards too: 1.25 gives 0.25 and -0.25 gives 0.75.
float Fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

void Tweener::Describe(Type<Tweener>& type) {
    type.Base<GKBehaviour>()
        .Field("loopStyle", &Tweener::loopStyle)
        .Field("easeType", &Tweener::easeType)
        .Field("animationCurve", &Tweener::animationCurve)
        .Field("duration", &Tweener::duration)
        .Field("delay", &Tweener::delay)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("useEnable", &Tweener::useEnable)
        .Property("useFixedUpdate", &Tweener::WantsFixedSteps, &Tweener::SetWantsFixedSteps)
        .Field("onFinished", &Tweener::onFinished)
        .Method("Play", static_cast<void (Tweener::*)(bool)>(&Tweener::Play))
        .Method("PlayForward", &Tweener::PlayForward)
        .Method("PlayReverse", &Tweener::PlayReverse)
        .Method("Stop", &Tweener::Stop)
        .Method("Restart", &Tweener::Restart)
        .Method("ResetToBeginning", &Tweener::ResetToBeginning)
        .Method("Toggle", &Tweener::Toggle)
        .Method("Pause", &Tweener::Pause)
        .Method("Resume", &Tweener::Resume)
        .Method("SetStartToCurrentValue", &Tweener::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &Tweener::SetEndToCurrentValue)
        .Method("SetCurrentValueToStart", &Tweener::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &Tweener::SetCurrentValueToEnd);
}

Ref<Tweener> Tweener::Prepare(const Ref<SceneObject>& go, const TypeInfo& type, float duration, float delay) {
    Ref<Tweener> tween = go->GetComponent(type).As<Tweener>();
    if (!tween) {
        tween = go->AddComponent(type).As<Tweener>();
        // Only a new component gets these defaults; an existing one keeps its ease, curve and
        // clock, while the settings below are reset for every run.
        tween->easeType = EaseType::Linear;
        tween->animationCurve = Curve::Linear(0, 0, 1, 1);
        tween->ignoreTimeScale = true;
        tween->useEnable = false;
        tween->useFixedUpdate = false;
    }
    tween->loopStyle = LoopStyle::Once;
    tween->duration = duration;
    tween->delay = delay;
    tween->onFinished.Clear();
    tween->m_bStarted = tween->m_bEnabled = tween->m_bPausing = tween->m_bIdle = false;
    tween->m_fStartTime = tween->m_fCacheDuration = tween->m_fFactor = 0;
    tween->m_fAmountPerDelta = duration > 0 ? 1 / duration : kInstantRate;
    return tween;
}

float Tweener::amountPerDelta() const {
    if (duration == 0) return kInstantRate;
    if (duration != m_fCacheDuration) {
        m_fCacheDuration = duration;
        // The size comes from the new duration, the direction from the old rate: 2 seconds in
        // reverse give -0.5.
        m_fAmountPerDelta = Sign(m_fAmountPerDelta) * std::abs(1 / duration);
    }
    return m_fAmountPerDelta;
}

void Tweener::Sample(float factor, bool isFinished) {
    factor = Clamp01(factor);
    if (easeType != EaseType::None) return OnUpdate(EaseManager::EasingFromType(0, 1, factor, easeType), isFinished);
    if (!animationCurve) throw NullReferenceError("The tween has neither an ease nor an animation curve");
    OnUpdate(animationCurve->Evaluate(factor), isFinished);
}

void Tweener::Play(bool forward) {
    SetDirection(forward);
    Wake();
    Step();
}

void Tweener::Restart() {
    Wake();
    m_fFactor = GetBeginFactor();
    Step();
}

void Tweener::ResetToBeginning() {
    // Makes the next step set the start time again, so the delay is waited out anew. Restart does
    // not do this for a tween that is active.
    m_bStarted = m_bIdle = false;
    m_fFactor = GetBeginFactor();
    Sample(m_fFactor, false);
}

void Tweener::Toggle() {
    // At 0 the run goes forward; elsewhere it turns round, so forward at 0.4 becomes reverse.
    SetDirection(m_fFactor <= 0 || m_fAmountPerDelta < 0);
    m_bIdle = false;
    setActive(true);
}

void Tweener::SetDirection(bool forward) {
    m_fAmountPerDelta = std::copysign(m_fAmountPerDelta, forward ? 1.0f : -1.0f);
}

void Tweener::Wake() {
    m_bIdle = false;
    if (active()) return;
    setActive(true);
    m_bStarted = false;
}

void Tweener::Step() {
    if (m_bIdle) return;
    const float now = ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
    float delta = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (m_bPausing) {
        // A pause during the delay pushes the start along, so the remaining wait is kept: at 10.5
        // with a delta of 0.1, a start of 11 becomes 11.1.
        if (now - delta < m_fStartTime) m_fStartTime += delta;
        return;
    }
    // The time before the start was set must not move the factor, or a run would begin with a
    // jump.
    if (Anchor(now)) delta = 0;
    if (now < m_fStartTime) return;

    const bool instant = duration == 0;
    // Without a duration a single step covers the whole range, and Finish clamps any excess.
    m_fFactor += instant ? Sign(m_fAmountPerDelta) : delta * amountPerDelta();
    const bool outside = m_fFactor > 1 || m_fFactor < 0;
    if (loopStyle == LoopStyle::Once && (instant || outside)) return Finish();
    if (outside) WrapFactor();
    Sample(m_fFactor, false);
}

// One flag a step, so a fresh run anchors twice and the second time counts.
bool Tweener::Anchor(float now) {
    if (m_bStarted && m_bEnabled) return false;
    (m_bStarted ? m_bEnabled : m_bStarted) = true;
    m_fStartTime = now + delay;
    return true;
}

void Tweener::WrapFactor() {
    if (loopStyle == LoopStyle::Loop) {
        m_fFactor = Fraction(m_fFactor);
    } else if (loopStyle == LoopStyle::PingPong) {
        // The excess is spent in the new direction: 1.25 turns back to 0.75, and -0.25 to 0.25.
        m_fFactor = m_fFactor > 1 ? 1 - Fraction(m_fFactor) : Fraction(-m_fFactor);
        m_fAmountPerDelta = -m_fAmountPerDelta;
    }
}

void Tweener::Finish() {
    m_fFactor = Clamp01(m_fFactor);
    Sample(m_fFactor, true);
    // With useEnable the component stays enabled, and m_bIdle makes Step return early.
    if (useEnable)
        m_bIdle = true;
    else
        setActive(false);
    onFinished(Object());  // Last: a listener may begin the next run.
}

void Tweener::FinishIfInstant() {
    if (duration > 0) return;
    Sample(1, true);
    setActive(false);
}

void Tweener::OnEnable() {
    m_bIdle = false;
    // A replay needs an earlier run. Clearing m_bEnabled makes the next step set the start time,
    // and with it the delay, afresh.
    if (!(ReplaysOnEnable() && duration > 0 && m_bStarted)) return;
    m_bEnabled = false;
    m_fFactor = GetBeginFactor();
    Sample(m_fFactor, false);
}

void Tweener::OnFirstFrame() {
    Step();
}

// This test and the one in OnFrame exclude each other, so a tween advances on one of the two
// callbacks, not both.
void Tweener::OnFixedStep() {
    if (WantsFixedSteps()) Step();
}

void Tweener::OnFrame() {
    if (!WantsFixedSteps()) Step();
}

// Either flag makes the next run set its start time again. A replaying tween keeps m_bStarted, by
// which OnEnable knows that it has run before.
void Tweener::OnDisable() {
    (ReplaysOnEnable() ? m_bEnabled : m_bStarted) = false;
}

void Tweener::OnDestroy() {
    onFinished.Clear();
}

void CurveData::Describe(Type<CurveData>& type) {
    type.Field("easeType", &CurveData::easeType).Field("animationCurve", &CurveData::animationCurve);
}

}  // namespace vokri::DudoDod
