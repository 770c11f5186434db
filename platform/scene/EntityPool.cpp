#include "platform/scene/EntityPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/CacheLine.h"
#include "platform/base/Sanitizer.h"

#if VOKRI_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace vokri::engine {
namespace {

/// Blocks are aligned to their own size, so that a place finds its block.
constexpr size_t kBlockSize = size_t{64} << 10;
constexpr size_t kMaxPlaces = kBlockSize / __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/// A bit for each place of a block.
using Bits = std::array<uint64_t, kMaxPlaces / 64>;

/// Marks memory that nothing may touch, which only the sanitizer can tell.
void Poison([[maybe_unused]] const void* memory, [[maybe_unused]] size_t size) {
#if VOKRI_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(memory, size);
#endif
}

void Unpoison([[maybe_unused]] const void* memory, [[maybe_unused]] size_t size) {
#if VOKRI_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#endif
}

}  // namespace

struct EntityPool::Block {
    Pool* pool;
    size_t index;  ///< Its place in the pool's list.
    size_t used = 0;
    /// Set while a place is taken or waits for reuse; those past the last place are set for good.
    Bits taken{};
#if VOKRI_ADDRESS_SANITIZER
    size_t waiting = 0;
    Bits freed{};  ///< The places that wait for reuse.
#endif

    static Block& Of(void* place) {
        return *reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(place) & ~(kBlockSize - 1));
    }
};

struct EntityPool::Pool {
    /// Places begin on a cache line of their own.
    static constexpr size_t kFirstPlace = (sizeof(Block) + kCacheLine - 1) / kCacheLine * kCacheLine;

    explicit Pool(size_t placeSize) : placeSize(placeSize), placesPerBlock((kBlockSize - kFirstPlace) / placeSize) {}
    ~Pool() {
        for (Block* block : blocks) FreeBlock(block);
    }

    char* PlaceAt(Block& block, size_t place) const {
        return reinterpret_cast<char*>(&block) + kFirstPlace + place * placeSize;
    }
    size_t PlaceOf(const Block& block, const void* place) const {
        return static_cast<size_t>(static_cast<const char*>(place) - reinterpret_cast<const char*>(&block) -
                                   kFirstPlace) /
               placeSize;
    }

    Block& AddBlock() {
        void* memory = std::aligned_alloc(kBlockSize, kBlockSize);
        if (!memory) throw std::bad_alloc();
        auto* block = new (memory) Block{this, blocks.size()};
        for (size_t place = placesPerBlock; place < kMaxPlaces; ++place)
            block->taken[place / 64] |= uint64_t{1} << place % 64;
        try {
            blocks.push_back(block);
        } catch (...) {
            std::free(memory);
            throw;
        }
        Poison(PlaceAt(*block, 0), kBlockSize - kFirstPlace);
        return *block;
    }

    static void FreeBlock(Block* block) {
        Unpoison(block, kBlockSize);
        std::free(block);
    }

    void* Allocate(size_t size) {
        while (firstWithRoom < blocks.size() && blocks[firstWithRoom]->used == placesPerBlock) ++firstWithRoom;
        Block& block = firstWithRoom < blocks.size() ? *blocks[firstWithRoom] : AddBlock();
        size_t word = 0;
        while (block.taken[word] == ~uint64_t{0}) ++word;
        const int bit = std::countr_one(block.taken[word]);
        block.taken[word] |= uint64_t{1} << bit;
        ++block.used;
        char* place = PlaceAt(block, word * 64 + bit);
        Unpoison(place, size);
        return place;
    }

    /// Makes `count` places of `block`, those of `places` in its word `word`, free for reuse.
    void Reuse(Block& block, size_t word, uint64_t places, size_t count) {
        block.taken[word] &= ~places;
        block.used -= count;
        firstWithRoom = std::min(firstWithRoom, block.index);
        if (block.used == 0) anyEmpty = true;
    }

#if VOKRI_ADDRESS_SANITIZER
    void ReuseWaiting() {
        for (Block* block : blocks) {
            if (std::exchange(block->waiting, 0) == 0) continue;
            for (size_t word = 0; word < block->freed.size(); ++word)
                if (const uint64_t places = std::exchange(block->freed[word], 0))
                    Reuse(*block, word, places, std::popcount(places));
        }
    }
#endif

    void ReleaseEmptyBlocks() {
        bool spareKept = false;
        std::erase_if(blocks, [&](Block* block) {
            if (block->used != 0 || !std::exchange(spareKept, true)) return false;
            FreeBlock(block);
            return true;
        });
        for (size_t index = 0; index < blocks.size(); ++index) blocks[index]->index = index;
        firstWithRoom = 0;
    }

    const size_t placeSize;
    const size_t placesPerBlock;
    std::vector<Block*> blocks;
    size_t firstWithRoom = 0;  ///< The blocks before it are full.
    bool anyEmpty = false;
    bool anyWaiting = false;
};

EntityPool& EntityPool::Get() {
    static auto* const pool = new EntityPool;
    return *pool;
}

EntityPool::EntityPool() = default;
EntityPool::~EntityPool() = default;

void* EntityPool::Allocate(size_t size) {
    const size_t placeSize = (std::max<size_t>(size, 1) + kGrain - 1) / kGrain * kGrain;
    std::unique_ptr<Pool>& pool = m_bySize[placeSize / kGrain];
    if (!pool) pool = std::make_unique<Pool>(placeSize);
    return pool->Allocate(size);
}

void EntityPool::Free(void* place) noexcept {
    Block& block = Block::Of(place);
    Pool& pool = *block.pool;
    const size_t index = pool.PlaceOf(block, place);
    Poison(place, pool.placeSize);
#if VOKRI_ADDRESS_SANITIZER
    block.freed[index / 64] |= uint64_t{1} << index % 64;
    ++block.waiting;
    pool.anyWaiting = m_anyWaiting = true;
#else
    pool.Reuse(block, index / 64, uint64_t{1} << index % 64, 1);
    m_anyEmpty |= pool.anyEmpty;
#endif
}

void EntityPool::Recycle() {
#if VOKRI_ADDRESS_SANITIZER
    if (std::exchange(m_anyWaiting, false))
        for (const std::unique_ptr<Pool>& pool : m_bySize)
            if (pool && std::exchange(pool->anyWaiting, false)) {
                pool->ReuseWaiting();
                m_anyEmpty |= pool->anyEmpty;
            }
#endif
    if (!std::exchange(m_anyEmpty, false)) return;
    for (const std::unique_ptr<Pool>& pool : m_bySize)
        if (pool && std::exchange(pool->anyEmpty, false)) pool->ReleaseEmptyBlocks();
}

size_t EntityPool::BlockCount() const {
    size_t count = 0;
    for (const std::unique_ptr<Pool>& pool : m_bySize)
        if (pool) count += pool->blocks.size();
    return count;
}

}  // namespace vokri::engine
