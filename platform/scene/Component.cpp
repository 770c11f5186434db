/*
 * Moves a component through its stages and runs its steps as its own flag or its object's activity
 * changes. SetEnabled and Dismiss change the state first and then call Reconcile, which compares
 * m_live with IsActiveAndEnabled and runs OnEnable or OnDisable when they differ. Routines and
 * delayed calls are handed to the Scheduler; the component keeps handles and a flag, by which
 * Dismiss ends them after the last step.
 */
#include "platform/scene/Component.h"

#include <fmt/core.h>

#include "platform/scene/Scheduler.h"
#include "platform/scene/World.h"

namespace vokri::engine {

void Component::Describe(Type<Component>& type) {
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
        .Method("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled && m_object) Reconcile();
}

void Component::Reconcile() {
    // The call that is running `OnCreate` comes back here afterwards.
    if (m_stage == Stage::Creating) return;
    if (m_stage == Stage::New && m_object->IsActiveInHierarchy()) {
        m_stage = Stage::Creating;
        RunStep(&Component::OnCreate, "OnCreate");
        // OnCreate may have led to Dismiss, and then Dying must not be overwritten.
        if (m_stage == Stage::Creating) m_stage = Stage::Created;
    }

    if (!m_object->IsActiveInHierarchy()) StopAllRoutines();
    if (m_live == IsActiveAndEnabled()) return;
    // Flipped before the step runs, so that a nested call compares with the new value:
    // SetEnabled(false) inside OnEnable runs OnDisable at once.
    m_live = !m_live;
    if (m_live) {
        World::Get().OnEnabled(*this);
        RunStep(&Component::OnEnable, "OnEnable");
    } else {
        World::Get().OnDisabled();
        RunStep(&Component::OnDisable, "OnDisable");
    }
}

std::string Component::StepPlace(std::string_view step) const {
    return fmt::format("{}.{} of \"{}\"", GetType().Name(), step, m_object->Path());
}

void Component::Dismiss() {
    const Stage stage = std::exchange(m_stage, Stage::Dying);
    if (stage == Stage::Dying) return;
    // Dying makes IsActiveAndEnabled false, so a live component gets its OnDisable here.
    Reconcile();
    if (stage != Stage::New) RunStep(&Component::OnDestroy, "OnDestroy");
    StopAllRoutines();
    CancelAllCalls();
}

bool Component::HearsNotices() const {
    return (m_stage == Stage::Creating || m_stage == Stage::Created) && m_object->IsActiveInHierarchy();
}

void Component::SetWantsFixedSteps(bool wanted) {
    if (std::exchange(m_wantsFixedSteps, wanted) == wanted || !m_live || !m_started) return;
    if (wanted)
        World::Get().OnEnabled(*this);
    else
        World::Get().OnDisabled();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_stage == Stage::Dying || !m_object->IsActiveInHierarchy()) {
        Log::Error(fmt::format("{} cannot start a routine: \"{}\" is not active", GetType().SimpleName(), Name()));
        return {};
    }
    std::erase_if(m_routines, [](const RoutineHandle& running) { return running.IsDone(); });
    // Listed before it first runs, so that StopAllRoutines called from inside it finds it. The
    // handle is copied, as the routine may start others and make the list move.
    const RoutineHandle handle = m_routines.emplace_back(Scheduler::Get().Add(std::move(routine)));
    Scheduler::Resume(handle);
    return handle;
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& routine : std::exchange(m_routines, {})) routine.Stop();
}

void Component::CallLater(std::string_view name, float delay, std::function<void()> action) {
    if (m_stage == Stage::Dying) return;
    m_hasCalls = true;
    Scheduler::Get().AddCall(*this, name, delay, std::nullopt, std::move(action));
}

void Component::CallRepeating(std::string_view name, float delay, float interval, std::function<void()> action) {
    if (m_stage == Stage::Dying) return;
    m_hasCalls = true;
    Scheduler::Get().AddCall(*this, name, delay, interval, std::move(action));
}

bool Component::IsCallPending(std::string_view name) const {
    return m_hasCalls && Scheduler::Get().HasCall(*this, name);
}

void Component::CancelCalls(std::string_view name) {
    // The flag stays set, as calls of other names may be pending.
    if (m_hasCalls) Scheduler::Get().CancelCalls(*this, name);
}

void Component::CancelAllCalls() {
    if (std::exchange(m_hasCalls, false)) Scheduler::Get().CancelCalls(*this, std::nullopt);
}

void FinishRestoring(const Ref<SceneObject>& root) {
    // An OnRestored may destroy a component further on, so each handle is tested in its turn.
    for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(Inactive::Include))
        if (component) component->RunStep(&Component::OnRestored, "OnRestored");
}

}  // namespace vokri::engine
