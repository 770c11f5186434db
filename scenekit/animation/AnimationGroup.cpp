/*
 * Plays a set of clip maps as one unit. A single routine waits for the group's delay, starts the
 * maps, waits for the longest of them and then raises the finished event. DoAwake has to come
 * first, because it supplies the component that runs the routine and measures length, validity and
 * both waits.
 */
#include "scenekit/animation/AnimationGroup.h"

#include <algorithm>

#include "platform/device/Application.h"

namespace vokri::DudoDod {
using namespace engine;

void AnimationGroup::Describe(Type<AnimationGroup>& type) {
    type.Field("groupName", &AnimationGroup::groupName)
        .Field("delay", &AnimationGroup::delay)
        .Field("animationType", &AnimationGroup::animationType)
        .Field("animations", &AnimationGroup::animations)
        .Field("animators", &AnimationGroup::animators);
}

template <class Visit>
void AnimationGroup::ForEachMap(Visit visit) const {
    for (const auto& map : animations)
        if (map) visit(*map);
    for (const auto& map : animators)
        if (map) visit(*map);
}

bool AnimationGroup::isPlaying() const {
    bool playing = false;
    ForEachMap([&](ClipMap& map) { playing = playing || map.isPlaying(); });
    return playing;
}

void AnimationGroup::DoAwake(const Ref<Component>& collector) {
    m_animationCollector = collector;
    ForEachMap([&](ClipMap& map) { map.DoAwake(collector); });
    Measure();
}

void AnimationGroup::DoStart() {
    ForEachMap(std::mem_fn(&ClipMap::DoStart));
}

void AnimationGroup::DoOnValidate() {
    ForEachMap(std::mem_fn(&ClipMap::DoOnValidate));
    Measure();
}

void AnimationGroup::Measure() {
    CalculateLength();
    VerifyValidity();
    // Play returns early for an invalid group, so the waits may stay as they were.
    if (!m_bValid) return;
    m_waitDelay = Seconds(delay);
    m_waitLength = Seconds(m_fLength);
}

// A clip of 2 seconds after a delay of 0.5 and one of 1 second after a delay of 1 give 2.5 and 2,
// so the length is 2.5. The group's own delay is not part of it.
void AnimationGroup::CalculateLength() {
    m_fLength = 0;
    ForEachMap([this](ClipMap& map) { m_fLength = std::max(m_fLength, map.duration()); });
}

void AnimationGroup::VerifyValidity() {
    m_bValid = false;
    ForEachMap([this](ClipMap& map) { m_bValid = m_bValid || map.isValid(); });
}

void AnimationGroup::Play(ClipPlayMode playMode, std::any param) {
    if (!m_bValid) return;
    finishParam = std::move(param);
    if (!m_animationCollector) return;
    // Dropping the earlier run also drops its finished event. Its clips carry on through the new
    // delay, until Run restarts each map.
    m_routine.Stop();
    m_routine = m_animationCollector->StartRoutine(Run(shared_from_this(), playMode));
}

// The routine holds the group by shared_ptr, which keeps it alive across the waits.
Routine AnimationGroup::Run(std::shared_ptr<AnimationGroup> group, ClipPlayMode playMode) {
    if (group->delay > 0) co_await group->m_waitDelay;
    group->ForEachMap([playMode](ClipMap& map) { map.Play(playMode); });
    co_await group->m_waitLength;
    group->Execute();
}

void AnimationGroup::Stop(bool bComplete) {
    if (!m_bValid) return;
    m_routine.Stop();
    ForEachMap(std::mem_fn(&ClipMap::Stop));
    // Comes last, so that a listener that plays the group again is not stopped by the lines above.
    if (bComplete) Execute();
}

void AnimationGroup::Execute() {
    onFinished(std::any(finishParam));  // A copy: a listener may play again with another.
}

// Length, validity and waits keep their values until the group is measured again.
void AnimationGroup::RefreshClips() {
    const auto isInvalid = [](const auto& map) { return !map || !map->isValid(); };
    std::erase_if(animations, isInvalid);
    std::erase_if(animators, isInvalid);
}

void AnimationGroup::ClosePlayAutomatically() {
    ForEachMap(std::mem_fn(&ClipMap::ClosePlayAutomatically));
}

// Outside a running application both buttons show; inside one, exactly one of the two does.
bool AnimationGroup::ShowPlayPreViewButton() const {
    return !Application::Get().isPlaying || !isPlaying();
}

bool AnimationGroup::ShowStopPreViewButton() const {
    return !Application::Get().isPlaying || isPlaying();
}

}  // namespace vokri::DudoDod
