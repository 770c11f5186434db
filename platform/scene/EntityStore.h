#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace vokri::engine {

/// The table behind every `Ref`. The entities' memory comes from `EntityPool`. Internal to the scene layer.
class EntityStore {
public:
    static EntityStore& Get();

    /// Takes ownership of a newly constructed entity.
    void Adopt(Entity& entity, const TypeInfo& type) { entity.m_type = &type; }
    /// Makes every handle to the entity test false. Its memory waits for `FreeRetired`.
    void Retire(Entity& entity);
    /// Retires `old` and lets its handles refer to `replacement`.
    void Replace(Entity& old, Entity& replacement);
    void FreeRetired();

    std::vector<Entity*> Living() const;
    size_t LivingCount() const { return m_slots.size() - 1 - m_free.size(); }

private:
    friend class Entity;

    EntityStore();
    EntityId Claim(Entity& entity);
    void Release(EntityId id);

    std::vector<detail::Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<Entity*> m_retired;
};

}  // namespace vokri::engine
