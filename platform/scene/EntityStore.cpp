#include "platform/scene/EntityStore.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/scene/Asset.h"

namespace vokri::engine {
namespace {

// Empty handles point at slot 0, which never holds an entity. It must exist before any constructor runs.
constinit detail::Slot g_emptySlot{nullptr, 0, 0};

// Entity memory. A step reads a few fields of thousands of components; scattered over the heap, each of them would be a
// wait for memory, while side by side they are read as one stream. So each size of entity has its pool: blocks aligned
// to their own size, so that an address finds its block, and a new entity takes the first free place, which keeps
// what was made in a row together and in that order, as the frame lists are.

constexpr size_t kBlockSize = size_t{64} << 10;
constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr size_t kMaxSlots = kBlockSize / kGrain;
/// Larger entities are few, and come from the general heap.
constexpr size_t kLargestPooled = 2048;

struct Pool;

struct Block {
    Pool* pool;
    size_t index;  ///< Its place in the pool's list.
    size_t used;
    /// A bit for each place, set while it is taken; those past the last place are set for good.
    std::array<uint64_t, kMaxSlots / 64> taken;
};

constexpr size_t kCacheLine = 64;
constexpr size_t kFirstSlot = (sizeof(Block) + kCacheLine - 1) / kCacheLine * kCacheLine;

struct Pool {
    size_t slotSize;
    size_t slotsPerBlock;
    std::vector<Block*> blocks;
    size_t firstWithRoom = 0;  ///< The blocks before it are full.
    bool anyEmpty = false;
};

/// Never destroyed: entities may be freed while the process exits.
struct Pools {
    std::array<Pool*, kLargestPooled / kGrain + 1> bySize{};
    bool anyEmpty = false;
};

Pools& GetPools() {
    static auto* const pools = new Pools;
    return *pools;
}

size_t SlotSize(size_t size) {
    return (std::max<size_t>(size, 1) + kGrain - 1) / kGrain * kGrain;
}

Pool& PoolFor(size_t slotSize) {
    Pool*& pool = GetPools().bySize[slotSize / kGrain];
    if (!pool) pool = new Pool{slotSize, (kBlockSize - kFirstSlot) / slotSize, {}};
    return *pool;
}

Block& AddBlock(Pool& pool) {
    void* memory = std::aligned_alloc(kBlockSize, kBlockSize);
    if (!memory) throw std::bad_alloc();
    auto* block = new (memory) Block{&pool, pool.blocks.size(), 0, {}};
    for (size_t slot = pool.slotsPerBlock; slot < kMaxSlots; ++slot)
        block->taken[slot / 64] |= uint64_t{1} << slot % 64;
    try {
        pool.blocks.push_back(block);
    } catch (...) {
        std::free(memory);
        throw;
    }
    return *block;
}

void* Allocate(Pool& pool) {
    while (pool.firstWithRoom < pool.blocks.size() && pool.blocks[pool.firstWithRoom]->used == pool.slotsPerBlock)
        ++pool.firstWithRoom;
    Block& block = pool.firstWithRoom < pool.blocks.size() ? *pool.blocks[pool.firstWithRoom] : AddBlock(pool);
    size_t word = 0;
    while (block.taken[word] == ~uint64_t{0}) ++word;
    const int bit = std::countr_one(block.taken[word]);
    block.taken[word] |= uint64_t{1} << bit;
    ++block.used;
    return reinterpret_cast<char*>(&block) + kFirstSlot + (word * 64 + bit) * pool.slotSize;
}

void Free(void* memory) {
    auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(memory) & ~(kBlockSize - 1));
    Pool& pool = *block->pool;
    const size_t slot = (static_cast<char*>(memory) - reinterpret_cast<char*>(block) - kFirstSlot) / pool.slotSize;
    block->taken[slot / 64] &= ~(uint64_t{1} << slot % 64);
    pool.firstWithRoom = std::min(pool.firstWithRoom, block->index);
    if (--block->used == 0) pool.anyEmpty = GetPools().anyEmpty = true;
}

/// Gives back the blocks that hold nothing, but one for each pool, so that a frame that makes and frees an entity
/// does not ask the system for memory every time.
void ReleaseEmptyBlocks() {
    Pools& pools = GetPools();
    if (!std::exchange(pools.anyEmpty, false)) return;
    for (Pool* pool : pools.bySize) {
        if (!pool || !std::exchange(pool->anyEmpty, false)) continue;
        bool spareKept = false;
        std::erase_if(pool->blocks, [&](Block* block) {
            if (block->used != 0 || !std::exchange(spareKept, true)) return false;
            std::free(block);
            return true;
        });
        for (size_t index = 0; index < pool->blocks.size(); ++index) pool->blocks[index]->index = index;
        pool->firstWithRoom = 0;
    }
}

/// Under the address sanitizer every entity comes from its heap, whose quarantine catches the use of a freed one.
bool Pooled(size_t slotSize) {
#if defined(__SANITIZE_ADDRESS__)
    (void)slotSize;
    return false;
#else
    return slotSize <= kLargestPooled;
#endif
}

}  // namespace

void* Entity::operator new(size_t size) {
    const size_t slotSize = SlotSize(size);
    return Pooled(slotSize) ? Allocate(PoolFor(slotSize)) : ::operator new(size);
}

void Entity::operator delete(void* memory, size_t size) noexcept {
    if (!memory) return;
    if (Pooled(SlotSize(size)))
        Free(memory);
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
    // What a destructor retires waits for the next call, as the frame loop may still have it in its lists.
    for (Entity* entity : std::exchange(m_retired, {})) delete entity;
    ReleaseEmptyBlocks();
}

std::vector<Entity*> EntityStore::Living() const {
    std::vector<Entity*> living;
    for (const detail::Slot& slot : m_slots)
        if (slot.entity) living.push_back(slot.entity);
    return living;
}

}  // namespace vokri::engine
