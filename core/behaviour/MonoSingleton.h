#pragma once

#include "platform/scene/World.h"

namespace vokri {

/// The base of a component `T` of which the scene holds one. Unlike `GKSingletonBehaviour` it never closes, and only
/// an instance that it created itself is kept across scene loads.
template <class T>
class MonoSingleton : public engine::Component {
public:
    /// Of several active instances, keeps the first and destroys the objects of the others.
    static Ref<T> GetInstance() {
        if (s_ist) return s_ist;

        const std::string& name = engine::TypeOf<T>().SimpleName();
        const std::vector<Ref<T>> found = engine::World::Get().FindAll<T>();
        if (found.empty()) {
            const Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
            object->KeepAcrossScenes();
            return s_ist = object->template AddComponent<T>();
        }

        s_ist = found.front();
        if (found.size() > 1)
            engine::Log::Warning("There is more than one instance of Singleton of type \"" + name +
                                 "\". Keeping the first. Destroying the others.");
        for (const Ref<T>& other : std::span(found).subspan(1)) {
            if (!other || !s_ist) continue;
            // A duplicate on the very object of the first must not take that with it.
            if (other->Object() == s_ist->Object())
                engine::DestroyImmediate(other);
            else
                engine::DestroyImmediate(other->Object());
        }
        return s_ist;
    }

    /// Destroys the object of every active instance inside this call.
    static void DeleteInstance() {
        for (const Ref<T>& instance : engine::World::Get().FindAll<T>())
            if (instance) engine::DestroyImmediate(instance->Object());
        s_ist = nullptr;
    }

private:
    static inline Ref<T> s_ist;
};

}  // namespace vokri
