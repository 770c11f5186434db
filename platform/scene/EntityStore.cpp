#include "platform/scene/EntityStore.h"

#include <utility>

#include "platform/scene/Asset.h"
#include "platform/scene/EntityPool.h"

namespace vokri::engine {
namespace {

// Empty handles point at slot 0, which never holds an entity. It must exist before any constructor runs.
constinit detail::Slot g_emptySlot{nullptr, 0, 0};

}  // namespace

void* Entity::operator new(size_t size) {
    return size <= EntityPool::kLargest ? EntityPool::Get().Allocate(size) : ::operator new(size);
}

void Entity::operator delete(void* memory, size_t size) noexcept {
    if (!memory) return;
    if (size <= EntityPool::kLargest)
        EntityPool::Get().Free(memory);
    else
        ::operator delete(memory, size);
}

constinit detail::Slot* detail::g_slots = &g_emptySlot;

Entity::Entity() : m_id(EntityStore::Get().Claim(*this)) {}

Entity::~Entity() {
    // Only an entity whose constructor threw gets here without having been retired.
    if (!IsDestroyed()) EntityStore::Get().Release(m_id);
}

uint32_t Entity::HandleCount() const {
    return IsDestroyed() ? 0 : detail::g_slots[m_id.index].handles;
}

void detail::Adopt(Asset* asset, const TypeInfo& type) {
    EntityStore::Get().Adopt(*asset, type);
}

EntityStore::EntityStore() : m_slots{g_emptySlot} {}

EntityStore& EntityStore::Get() {
    // Never destroyed: handles in statics are released during exit.
    static auto* const store = new EntityStore;
    return *store;
}

EntityId EntityStore::Claim(Entity& entity) {
    if (m_free.empty()) {
        m_free.push_back(static_cast<uint32_t>(m_slots.size()));
        m_slots.push_back({nullptr, 1, 0});
        detail::g_slots = m_slots.data();
    }
    const uint32_t index = m_free.back();
    m_free.pop_back();
    m_slots[index].entity = &entity;
    return {index, m_slots[index].generation};
}

void EntityStore::Release(EntityId id) {
    m_slots[id.index] = {nullptr, id.generation + 1, 0};
    m_free.push_back(id.index);
}

void EntityStore::Retire(Entity& entity) {
    if (entity.IsDestroyed()) return;
    Release(entity.m_id);
    m_retired.push_back(&entity);
}

void EntityStore::Replace(Entity& old, Entity& replacement) {
    std::swap(m_slots[old.m_id.index].entity, m_slots[replacement.m_id.index].entity);
    std::swap(old.m_id, replacement.m_id);
    Retire(old);
}

void EntityStore::FreeRetired() {
    // Before this frame's entities are freed, so that a block that they leave empty is kept until the next frame.
    EntityPool::Get().Recycle();
    // What a destructor retires waits for the next call, as the frame loop may still have it in its lists.
    for (Entity* entity : std::exchange(m_retired, {})) delete entity;
}

std::vector<Entity*> EntityStore::Living() const {
    std::vector<Entity*> living;
    for (const detail::Slot& slot : m_slots)
        if (slot.entity) living.push_back(slot.entity);
    return living;
}

}  // namespace vokri::engine
