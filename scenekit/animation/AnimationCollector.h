#pragma once

#include "core/behaviour/GKBehaviour.h"
#include "scenekit/animation/AnimationGroup.h"

namespace vokri::DudoDod {

/// Holds named animation groups, sets them up when it is created, and runs their routines.
/// `Play` and `Stop` answer false, and do nothing, for a group that is not here or not valid.
class AnimationCollector : public GKBehaviour {
public:
    using Group = std::shared_ptr<AnimationGroup>;

    static void Describe(engine::Type<AnimationCollector>& type);

    const std::vector<Group>& groups() const { return m_listGroups; }
    /// Groups that come after the creation step need their `DoAwake`.
    void setGroups(std::vector<Group> groups) { m_listGroups = std::move(groups); }
    bool isPlaying() const;

    /// The first with that name; null for an empty name.
    Group GetAnimationGroup(std::string_view sGroupName) const;
    bool HasGroup(const Group& group) const;
    bool HasGroup(std::string_view sGroupName) const { return GetAnimationGroup(sGroupName) != nullptr; }

    /// `param` comes back with the finished event.
    bool Play(Group group, engine::ClipPlayMode playMode, std::any param = {});
    bool Play(Group group, std::any param = {});
    bool Play(std::string_view sGroupName, engine::ClipPlayMode playMode, std::any param = {});
    bool Play(std::string_view sGroupName, std::any param = {});

    bool Stop(Group group, bool bComplete = false);
    bool Stop(std::string_view sGroupName, bool bComplete = false);
    void StopAll();

    /// With `bCover`, `action` replaces the listeners that the group has.
    void AddListener(std::string_view sGroupName, AnimationGroup::AnimationFinishedEvent::Function action, bool bCover);
    void RemoveListeners(std::string_view sGroupName);
    void RemoveAllListeners();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override { RemoveAllListeners(); }

private:
    template <class Visit>
    void ForEachGroup(Visit visit) const;

    std::vector<Group> m_listGroups;
};

}  // namespace vokri::DudoDod
