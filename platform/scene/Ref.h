#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace vokri::engine {

class TypeInfo;

/// Identifies one entity for the life of the process; no other entity ever gets the same id.
struct EntityId {
    uint32_t index = 0;
    uint32_t generation = 0;

    auto operator<=>(const EntityId&) const = default;
};

/// Anything that the `World` owns: a scene object, a component or an asset. Main thread only.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    EntityId Id() const { return m_id; }
    const TypeInfo& GetType() const { return *m_type; }
    virtual const std::string& Name() const = 0;

    /// True once its destruction is over. Its memory stays valid until the end of that frame.
    bool IsDestroyed() const;
    /// How many `Ref`s point here.
    uint32_t HandleCount() const;

    /// Entities of one size share blocks of memory, each new one in the first free place, so that those made one
    /// after another lie one after another, as the frame loop walks them.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size) noexcept;

protected:
    Entity();

private:
    friend class EntityStore;

    EntityId m_id;
    const TypeInfo* m_type = nullptr;
};

namespace detail {

struct Slot {
    Entity* entity;
    uint32_t generation;
    uint32_t handles;
};

extern Slot* g_slots;

[[noreturn]] void ThrowNullReference(const std::type_info& type, bool wasSet);
[[noreturn]] void ThrowInvalidCast(const Entity& entity, const std::type_info& wanted);

/// The part of `Ref` that does not depend on its type.
class Handle {
public:
    Handle() = default;
    explicit Handle(EntityId id) : m_id(id) { Count(+1); }
    Handle(const Handle& other) : Handle(other.m_id) {}
    Handle& operator=(const Handle& other) {
        other.Count(+1);
        Count(-1);
        m_id = other.m_id;
        return *this;
    }
    ~Handle() { Count(-1); }

    EntityId Id() const { return m_id; }
    Entity* Find() const {
        const Slot& slot = g_slots[m_id.index];
        return slot.generation == m_id.generation ? slot.entity : nullptr;
    }

private:
    void Count(int change) const {
        if (m_id.index == 0) return;
        if (Slot& slot = g_slots[m_id.index]; slot.generation == m_id.generation) slot.handles += change;
    }

    EntityId m_id;
};

}  // namespace detail

/// A weak, counted handle to an entity, or to an interface that an entity implements. Main thread only.
/// It tests false when it is empty or its entity is destroyed, and `->` then throws `NullReferenceError`.
/// `T` may be incomplete wherever the handle is only stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(IdOf(target)) {}
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : m_handle(other.Id()) {}

    /// For code that has already checked that the entity is a `T`.
    static Ref FromId(EntityId id) {
        Ref ref;
        ref.m_handle = detail::Handle(id);
        return ref;
    }

    explicit operator bool() const { return m_handle.Find() != nullptr; }
    /// Tells a handle whose entity is gone from one that never had any.
    bool WasSet() const { return Id().index != 0; }
    /// Stays the same after destruction, so it serves as a key.
    EntityId Id() const { return m_handle.Id(); }

    /// Null when the handle tests false. Do not keep the pointer beyond the frame.
    T* Get() const {
        if constexpr (std::is_base_of_v<Entity, T>)
            return static_cast<T*>(m_handle.Find());
        else
            return dynamic_cast<T*>(m_handle.Find());
    }
    T* operator->() const {
        T* target = Get();
        if (!target) detail::ThrowNullReference(typeid(T), WasSet());
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// The same entity as a `U`; empty when it is gone or is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(m_handle.Find()) ? Ref<U>::FromId(Id()) : Ref<U>();
    }
    /// Like `As`, but a living entity of another type throws `InvalidCastError`.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> result = As<U>();
        if (*this && !result) detail::ThrowInvalidCast(*m_handle.Find(), typeid(U));
        return result;
    }

    /// Handles are equal when they were made for the same entity, living or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Id() == other.Id();
    }
    bool operator==(const T* target) const { return Get() == target; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    static EntityId IdOf(T* target) {
        const Entity* entity = nullptr;
        if constexpr (std::is_base_of_v<Entity, T>)
            entity = target;
        else
            entity = dynamic_cast<const Entity*>(target);
        return entity ? entity->Id() : EntityId();
    }

    detail::Handle m_handle;
};

inline bool Entity::IsDestroyed() const {
    return detail::g_slots[m_id.index].generation != m_id.generation;
}

/// Destroys an entity at the end of the frame in which `delay` scaled seconds have passed. An object takes its
/// components and descendants with it. A handle that tests false is ignored.
void Destroy(const Ref<Entity>& entity, float delay = 0);
/// Destroys it inside this call.
void DestroyImmediate(const Ref<Entity>& entity);

}  // namespace vokri::engine

template <>
struct std::hash<vokri::engine::EntityId> {
    size_t operator()(vokri::engine::EntityId id) const { return size_t(id.generation) << 32 | id.index; }
};

namespace vokri {
using engine::Ref;
}
