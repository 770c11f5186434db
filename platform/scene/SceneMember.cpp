/*
 * Answers component queries for a scene object and its components alike by going through m_object.
 * Lookups by run-time type read that object's own list, while Search also climbs or descends the
 * tree by calling itself on the next object. Adding is passed on to SceneObject::Add.
 */
#include "platform/scene/SceneMember.h"

#include <fmt/core.h>

#include "platform/base/Errors.h"
#include "platform/scene/Transform.h"

namespace vokri::engine {

Ref<SceneObject> SceneMember::Object() const {
    return m_object;
}

Ref<Transform> SceneMember::GetTransform() const {
    return m_object->m_transform;
}

Ref<Component> SceneMember::AddComponent(const TypeInfo& type) {
    if (m_object->IsDestroyed()) detail::ThrowNullReference(typeid(SceneObject), true);
    if (!type.IsCreatable())
        throw InvalidCastError(fmt::format("{} is not a component that can be added", type.Name()));
    return &m_object->Add(type);
}

Ref<Component> SceneMember::GetComponent(const TypeInfo& type) const {
    for (Component* component : m_object->m_components)
        if (type.Matches(*component)) return component;
    return nullptr;
}

Entity* SceneMember::ComponentAt(size_t index) const {
    // An index past the end gives null, which is what ends ForEachComponent.
    return index < m_object->m_components.size() ? m_object->m_components[index] : nullptr;
}

EntityId SceneMember::Search(TypeInfo::Matcher matches, Reach reach, Inactive inactive,
                             std::vector<EntityId>* all) const {
    const bool skipInactive = inactive == Inactive::Skip;
    // Only an upward search tests the object's own activity here. Down has already tested each
    // child before entering it.
    if (reach != Reach::Up || !skipInactive || m_object->IsActiveInHierarchy()) {
        for (const Component* component : m_object->m_components) {
            if (!matches(*component)) continue;
            if (!all) return component->Id();
            all->push_back(component->Id());
        }
    }

    if (reach == Reach::Up && m_object->Parent()) return m_object->Parent()->Search(matches, reach, inactive, all);
    if (reach == Reach::Down) {
        // A template has no active state, so there the objects' own switches decide.
        for (const Transform* child : m_object->m_transform->m_children) {
            const SceneObject& object = *child->m_object;
            if (skipInactive && !object.IsActiveInHierarchy() && !(object.IsActiveSelf() && object.IsTemplate()))
                continue;
            // With `all` set the call returns an empty id even after matches, so the loop goes on
            // through the other children.
            if (const EntityId found = object.Search(matches, reach, inactive, all); found != EntityId()) return found;
        }
    }
    return {};
}

}  // namespace vokri::engine
