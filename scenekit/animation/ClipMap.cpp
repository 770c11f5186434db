/*
 * Starts and stops single clips for a group. Play launches a routine that waits for the map's
 * delay and then calls StartClip, which each kind of map implements: one plays the clip on a clip
 * player, the other enters an animator state with the clip's name. DoAwake must come before Play,
 * which needs the stored component.
 */
#include "scenekit/animation/ClipMap.h"

namespace vokri::DudoDod {
using namespace engine;

void ClipMap::DoAwake(const Ref<Component>& collector) {
    m_animationCollector = collector;
    DoOnValidate();
}

void ClipMap::DoOnValidate() {
    if (isValid()) m_waitDelay = Seconds(delay);
}

void ClipMap::Play(ClipPlayMode playMode) {
    if (!isValid() || !m_animationCollector) return;
    m_routine.Stop();
    m_routine = m_animationCollector->StartRoutine(StartAfterDelay(shared_from_this(), playMode));
}

void ClipMap::Stop() {
    if (!isValid()) return;
    // Done even when the clip is not playing yet, so that a stop during the delay also prevents
    // the start.
    m_routine.Stop();
    if (isPlaying()) StopClip();
}

Routine ClipMap::StartAfterDelay(std::shared_ptr<ClipMap> map, ClipPlayMode playMode) {
    if (map->delay > 0) co_await map->m_waitDelay;
    // The component or the clip may have gone during the wait, so both are checked again.
    if (map->HasComponent() && map->animationClip) map->StartClip(playMode);
}

void AnimationMap::Describe(Type<AnimationMap>& type) {
    type.Field("animation", &AnimationMap::animation)
        .Field("animationClip", &AnimationMap::animationClip)
        .Field("delay", &AnimationMap::delay);
}

// The player must know the clip under its name, because playing, stopping and asking all go by
// name.
bool AnimationMap::isValid() const {
    return animation && animationClip && animation->Find(animationClip->Name());
}

bool AnimationMap::isPlaying() const {
    return isValid() && animation->IsPlaying(animationClip->Name());
}

void AnimationMap::ClosePlayAutomatically() {
    if (animation) animation->playOnEnable = false;
}

void AnimationMap::StartClip(ClipPlayMode playMode) {
    // Only stopping rewinds a clip that is playing.
    if (playMode == ClipPlayMode::StopAll) animation->StopAll();
    // Stops this clip alone; the others on its layer are left to Play, which receives the mode.
    if (playMode == ClipPlayMode::StopSameLayer) StopClip();
    animation->Play(animationClip->Name(), playMode);
}

void AnimationMap::StopClip() {
    animation->Stop(animationClip->Name());
}

void AnimatorMap::Describe(Type<AnimatorMap>& type) {
    type.Field("animator", &AnimatorMap::animator)
        .Field("animationClip", &AnimatorMap::animationClip)
        .Field("delay", &AnimatorMap::delay);
}

// A match on any layer counts, not just on the one that StartClip picks.
bool AnimatorMap::isPlaying() const {
    if (!isValid()) return false;
    for (int layer = 0; layer < animator->LayerCount(); ++layer)
        if (animator->CurrentState(layer) == animationClip->Name()) return true;
    return false;
}

void AnimatorMap::ClosePlayAutomatically() {
    if (animator) animator->SetEnabled(false);
}

void AnimatorMap::StartClip(ClipPlayMode playMode) {
    if (playMode == ClipPlayMode::StopSameLayer || playMode == ClipPlayMode::StopAll) StopClip();
    const std::optional<int> layer = FindLayer();
    // The state was there when Play checked, but the delay lies in between.
    if (!layer) return;
    animator->SetEnabled(true);
    animator->Play(animationClip->Name(), *layer);
}

// Switches off the whole animator, so its other layers halt too.
void AnimatorMap::StopClip() {
    animator->SetEnabled(false);
}

// Searches from layer 0 up: a state found on layers 1 and 2 gives 1.
std::optional<int> AnimatorMap::FindLayer() const {
    for (int layer = 0; layer < animator->LayerCount(); ++layer)
        if (animator->HasState(layer, animationClip->Name())) return layer;
    return std::nullopt;
}

}  // namespace vokri::DudoDod
