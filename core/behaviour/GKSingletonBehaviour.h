#pragma once

#include <mutex>

#include "core/behaviour/GKBehaviour.h"
#include "platform/scene/World.h"

namespace vokri {

/// The base of a process-wide service `T`: one component, found or created on first use and kept across scene loads.
///
/// Destroying any `T`, or quitting, closes the singleton: `Instance` is then empty until `Initialize`, so that clean-up
/// code cannot bring a service back to life. Overrides of `OnDestroy` and `OnAppQuit` end by calling the ones here.
template <class T>
class GKSingletonBehaviour : public DudoDod::GKBehaviour {
public:
    static Ref<T> Instance() {
        // Recursive, because the creation step of `T` may ask again. It then finds the component being created.
        const std::lock_guard lock(s_lock);
        if (s_closed || s_instance) return s_instance;

        s_instance = engine::World::Get().FindFirst<T>();
        if (!s_instance)
            s_instance = engine::SceneObject::Create(engine::TypeOf<T>().SimpleName())->template AddComponent<T>();
        if (s_instance) s_instance->Object()->KeepAcrossScenes();
        return s_instance;
    }
    static Ref<T> GetInstance() { return Instance(); }

    /// Never creates.
    static bool Exists() { return static_cast<bool>(s_instance); }
    static bool IsExists() { return Exists(); }

    /// Lets a closed singleton be created again.
    static void Initialize() { s_closed = false; }

protected:
    void OnDestroy() override { CloseSingleton(); }
    void OnAppQuit() override { CloseSingleton(); }

private:
    static void CloseSingleton() {
        s_instance = nullptr;
        s_closed = true;
    }

    static inline Ref<T> s_instance;
    static inline std::recursive_mutex s_lock;
    static inline bool s_closed = false;
};

}  // namespace vokri
