/*
 * Runs a list of timed steps as a coroutine, each showing an object, restarting its tweens and
 * waiting out a duration. RestartAnimation stops the last sequence, resets the objects and starts
 * PlayPasses, which awaits PlayStep for one item after another and resets the objects once a pass
 * is through. The running sequence shares m_iLoop with outside code: it reads the count live and
 * uses it up, and a count set to 0 ends it after the current pass.
 */
#include "scenekit/tools/TweenSequenceAnimation.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

void ShowTarget(const AnimationItem& item, bool shown) {
    if (item.goAnimationTarget) item.goAnimationTarget->SetActive(shown);
}

// Holds the item by shared pointer, as the list may drop it while this waits.
Routine PlayStep(std::shared_ptr<AnimationItem> item) {
    if (item->m_fDelay > 0) co_await Seconds(item->m_fDelay);
    ShowTarget(*item, true);
    for (size_t i = 0; i < item->animations.size(); ++i)
        if (PluginTween* tween = item->animations[i].Get()) tween->Restart();
    co_await Seconds(item->m_fDuration);
    if (item->bAutoHideOnComplete) ShowTarget(*item, false);
}

}  // namespace

void AnimationItem::Describe(Type<AnimationItem>& type) {
    type.Field("goAnimationTarget", &AnimationItem::goAnimationTarget)
        .Field("animations", &AnimationItem::animations)
        .Field("bAutoActiveOnAwake", &AnimationItem::bAutoActiveOnAwake)
        .Field("bAutoHideOnComplete", &AnimationItem::bAutoHideOnComplete)
        .Field("m_fDelay", &AnimationItem::m_fDelay)
        .Field("m_fDuration", &AnimationItem::m_fDuration);
}

void TweenSequenceAnimation::Describe(Type<TweenSequenceAnimation>& type) {
    type.Base<Component>()
        .Field("m_fDelay", &TweenSequenceAnimation::m_fDelay)
        .Field("m_fInterval", &TweenSequenceAnimation::m_fInterval)
        .Field("m_iLoop", &TweenSequenceAnimation::m_iLoop)
        .Field("m_fLoopInterval", &TweenSequenceAnimation::m_fLoopInterval)
        .Field("bAutoPlay", &TweenSequenceAnimation::bAutoPlay)
        .Field("m_animationItems", &TweenSequenceAnimation::m_animationItems)
        .Method("RestartAnimation", &TweenSequenceAnimation::RestartAnimation)
        .Method("PlayAnimation", &TweenSequenceAnimation::PlayAnimation)
        .Method("StopAnimation", &TweenSequenceAnimation::StopAnimation)
        .Method("ResetAnimation", &TweenSequenceAnimation::ResetAnimation);
}

void TweenSequenceAnimation::RestartAnimation() {
    StopAnimation();
    ResetAnimation();
    PlayAnimation();
}

void TweenSequenceAnimation::PlayAnimation() {
    m_routine = StartRoutine(PlayPasses());
}

void TweenSequenceAnimation::ResetAnimation() {
    // A copy keeps the loop valid if switching an object runs code that changes the list.
    for (const auto& item : std::vector(m_animationItems))
        if (item) ShowTarget(*item, item->bAutoActiveOnAwake);
}

void TweenSequenceAnimation::OnEnable() {
    if (bAutoPlay) RestartAnimation();
}

Routine TweenSequenceAnimation::PlayPasses() {
    if (m_fDelay > 0) co_await Seconds(m_fDelay);
    // The lengths of both waits are fixed here for the whole sequence. Only the check after a step
    // reads m_fInterval again, which can drop that wait or bring it in.
    const Wait betweenSteps = m_fInterval > 0 ? Seconds(m_fInterval) : NextFrame();
    const Wait betweenPasses = m_fLoopInterval > 0 ? Seconds(m_fLoopInterval) : NextFrame();

    // A count of 2 plays two passes and is left at 0; a negative count is not lowered.
    while (m_iLoop != 0) {
        for (size_t i = 0; i < m_animationItems.size(); ++i) {
            const std::shared_ptr<AnimationItem> item = m_animationItems[i];
            if (!item || !item->goAnimationTarget || item->m_fDuration <= 0) continue;
            co_await PlayStep(item);
            if (m_fInterval > 0) co_await betweenSteps;
        }
        if (m_iLoop == 0) break;  // Called off from outside: the objects stay as they are.
        ResetAnimation();
        if (m_iLoop > 0) --m_iLoop;
        // Yields for at least a frame: with a negative count and every step skipped, the loop
        // would otherwise never give control back.
        co_await betweenPasses;
    }
}

}  // namespace vokri::GameBase::GameTools
