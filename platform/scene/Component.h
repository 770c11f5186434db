#pragma once

#include "platform/base/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"

namespace vokri::engine {

/// A piece of behaviour on a scene object, made by `AddComponent`, by loading or by cloning. Its constructor only sets
/// defaults: the object is not known yet. What a step or notice throws is logged and goes no further.
class Component : public SceneMember {
public:
    static void Describe(Type<Component>& type);

    /// The object's name.
    const std::string& Name() const override { return m_object->Name(); }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_enabled && m_stage != Stage::Dying && m_object->IsActiveInHierarchy(); }
    /// Whether it has been created and its object is active, so that notices are due to it.
    bool HearsNotices() const;

    /// Runs the routine to its first wait. It ends with the component or when the object is deactivated, but not when
    /// the component is disabled. On an inactive object this logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Calls `action` after `delay` scaled seconds, in the next frame at the earliest, even while the component is
    /// disabled or inactive. Pending calls end with the component, so `action` may capture `this`.
    void CallLater(std::string_view name, float delay, std::function<void()> action);
    /// The same, and then every `interval` seconds, at most once a frame.
    void CallRepeating(std::string_view name, float delay, float interval, std::function<void()> action);
    bool IsCallPending(std::string_view name) const;
    void CancelCalls(std::string_view name);
    void CancelAllCalls();

protected:
    Component() = default;

    /// After loading or cloning has set the fields of the whole tree; also in templates, and before `OnCreate`.
    virtual void OnRestored() {}
    /// Once, when the object is first active, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, at the start of the first frame that finds the component enabled. The next three begin after it.
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` ran. Handles to the component and its object still test true.
    virtual void OnDestroy() {}

    /// Lets a component that has no use for its `OnFixedStep` for now stop paying for it. Declining takes effect at
    /// the end of the frame, and asking again with the next fixed step.
    void SetWantsFixedSteps(bool wanted);
    bool WantsFixedSteps() const { return m_wantsFixedSteps; }

    // Notices reach the created components of active objects, disabled ones too.

    /// The parent of this object or of an ancestor.
    virtual void OnBeforeParentChange() {}
    virtual void OnParentChanged() {}
    /// A direct child came, went or changed its place.
    virtual void OnChildrenChanged() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class Scheduler;
    friend class Transform;
    friend class World;
    friend struct detail::StepProbe;
    friend void FinishRestoring(const Ref<SceneObject>& root);

    enum class Stage : uint8_t { New, Creating, Created, Dying };

    /// Runs the steps that bring the component in line with its own and its object's state.
    void Reconcile();
    /// Runs one step; what it throws is logged with the component's type, its object's path and the step's name.
    void RunStep(void (Component::*step)(), std::string_view name) noexcept {
        Guarded([&] { (this->*step)(); }, [&] { return StepPlace(name); });
    }
    std::string StepPlace(std::string_view step) const;
    /// Runs the last steps. Does nothing the second time.
    void Dismiss();
    uint8_t Steps() const { return GetType().m_steps & (m_wantsFixedSteps ? ~0 : ~kFixedStep); }

    Stage m_stage = Stage::New;
    bool m_enabled = true;
    bool m_live = false;  ///< Between `OnEnable` and `OnDisable`.
    bool m_started = false;
    bool m_wantsFixedSteps = true;
    uint8_t m_listed = 0;     ///< The `FrameSteps` whose lists hold it.
    bool m_hasCalls = false;  ///< Spares most components a search for delayed calls.
    std::vector<RoutineHandle> m_routines;
};

/// Runs `OnRestored` throughout a tree whose fields have just been set.
void FinishRestoring(const Ref<SceneObject>& root);

}  // namespace vokri::engine
