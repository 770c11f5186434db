#pragma once

#include "platform/scene/Type.h"

namespace vokri::engine {

class SceneObject;
class Transform;

/// Whether a search also looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// A scene object or one of its components. Both reach the object, its transform and the components around them in
/// the same way. `T` may be a component type, a base class or an interface; disabled components are found too.
class SceneMember : public Entity {
public:
    Ref<SceneObject> Object() const;
    Ref<Transform> GetTransform() const;

    /// On an active object the component is created and enabled inside this call. A transform type replaces the
    /// object's transform, and handles to the old one then refer to the new.
    template <class T>
    Ref<T> AddComponent() {
        static_assert(std::is_default_constructible_v<T>);
        return Ref<T>::FromId(AddComponent(TypeOf<T>()).Id());
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Own, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Own, Inactive::Include);
    }

    /// Search this object, even if it is inactive, and then its descendants in pre-order.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Down, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Down, inactive);
    }

    /// Search this object and then its ancestors, nearest first.
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Up, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Up, inactive);
    }

    // The same for a type that is known only at run time.
    Ref<Component> AddComponent(const TypeInfo& type);
    Ref<Component> GetComponent(const TypeInfo& type) const;

    /// Calls `visit(T&)` for the object's own components without allocating; for code that runs every frame.
    /// One that `visit` destroys may make it miss the next.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (size_t i = 0; Entity* component = ComponentAt(i); ++i)
            if (T* match = dynamic_cast<T*>(component)) visit(*match);
    }

protected:
    SceneObject* m_object = nullptr;

private:
    friend class SceneObject;

    enum class Reach { Own, Down, Up };

    Entity* ComponentAt(size_t index) const;
    /// Appends every match to `all`; without it, stops at the first and returns that.
    EntityId Search(TypeInfo::Matcher matches, Reach reach, Inactive inactive, std::vector<EntityId>* all) const;

    template <class T>
    Ref<T> First(Reach reach, Inactive inactive) const {
        return Ref<T>::FromId(Search(&detail::Is<T>, reach, inactive, nullptr));
    }
    template <class T>
    std::vector<Ref<T>> All(Reach reach, Inactive inactive) const {
        std::vector<EntityId> ids;
        Search(&detail::Is<T>, reach, inactive, &ids);
        std::vector<Ref<T>> found;
        found.reserve(ids.size());
        for (const EntityId id : ids) found.push_back(Ref<T>::FromId(id));
        return found;
    }
};

}  // namespace vokri::engine
