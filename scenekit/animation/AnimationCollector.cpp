/*
 * Finds animation groups by name or by pointer and passes play, stop and listener requests on to
 * them. The overloads that take a name look the group up and then use the overload that takes a
 * group, so membership is checked in one place for each action. OnCreate sets the listed groups up
 * with this component as the runner of their routines, and a group cannot play before that.
 */
#include "scenekit/animation/AnimationCollector.h"

#include <algorithm>

namespace vokri::DudoDod {
using namespace engine;

void AnimationCollector::Describe(Type<AnimationCollector>& type) {
    type.Base<GKBehaviour>()
        .AtMostOne()
        .Field("m_listGroups", &AnimationCollector::m_listGroups)
        .Method("StopAll", &AnimationCollector::StopAll)
        .Method("RemoveAllListeners", &AnimationCollector::RemoveAllListeners);
}

// Walks the live list, so a visitor must not add, remove or replace groups. Empty slots are passed
// over.
template <class Visit>
void AnimationCollector::ForEachGroup(Visit visit) const {
    for (const Group& group : m_listGroups)
        if (group) visit(*group);
}

bool AnimationCollector::isPlaying() const {
    return std::ranges::any_of(m_listGroups, [](const Group& group) { return group && group->isPlaying(); });
}

// When two groups share a name, the later one can be played only through the overloads that take a
// group.
AnimationCollector::Group AnimationCollector::GetAnimationGroup(std::string_view sGroupName) const {
    if (sGroupName.empty()) return nullptr;
    for (const Group& group : m_listGroups)
        if (group && group->groupName == sGroupName) return group;
    return nullptr;
}

// Compares pointers, so a different group with an equal name does not count.
bool AnimationCollector::HasGroup(const Group& group) const {
    return group && std::ranges::find(m_listGroups, group) != m_listGroups.end();
}

bool AnimationCollector::Play(Group group, ClipPlayMode playMode, std::any param) {
    if (!HasGroup(group)) return false;
    group->Play(playMode, std::move(param));
    // The group's Play returns nothing and ignores the request when invalid, so validity serves as
    // the answer.
    return group->isValid();
}

bool AnimationCollector::Play(Group group, std::any param) {
    return Play(std::move(group), ClipPlayMode::StopSameLayer, std::move(param));
}

bool AnimationCollector::Play(std::string_view sGroupName, ClipPlayMode playMode, std::any param) {
    // An unknown name becomes a null group, which HasGroup turns down.
    return Play(GetAnimationGroup(sGroupName), playMode, std::move(param));
}

bool AnimationCollector::Play(std::string_view sGroupName, std::any param) {
    return Play(GetAnimationGroup(sGroupName), std::move(param));
}

bool AnimationCollector::Stop(Group group, bool bComplete) {
    if (!HasGroup(group)) return false;
    group->Stop(bComplete);
    return group->isValid();
}

bool AnimationCollector::Stop(std::string_view sGroupName, bool bComplete) {
    return Stop(GetAnimationGroup(sGroupName), bComplete);
}

void AnimationCollector::StopAll() {
    ForEachGroup([](AnimationGroup& group) { group.Stop(false); });
}

void AnimationCollector::AddListener(std::string_view sGroupName,
                                     AnimationGroup::AnimationFinishedEvent::Function action, bool bCover) {
    const Group group = GetAnimationGroup(sGroupName);
    if (!group) return;
    // Clearing does not depend on the action: an empty one with bCover just removes the listeners.
    if (bCover) group->onFinished.Clear();
    if (action) group->onFinished.Add(std::move(action));
}

void AnimationCollector::RemoveListeners(std::string_view sGroupName) {
    if (const Group group = GetAnimationGroup(sGroupName)) group->onFinished.Clear();
}

void AnimationCollector::RemoveAllListeners() {
    ForEachGroup([](AnimationGroup& group) { group.onFinished.Clear(); });
}

void AnimationCollector::OnCreate() {
    ForEachGroup([this](AnimationGroup& group) { group.DoAwake(this); });
}

void AnimationCollector::OnFirstFrame() {
    ForEachGroup(std::mem_fn(&AnimationGroup::DoStart));
}

}  // namespace vokri::DudoDod
