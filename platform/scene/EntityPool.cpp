/*
 * Hands out memory in places of equal size, cut from 64 KiB blocks, with one Pool for each rounded
 * size. Allocate picks the pool by size and takes the lowest free place of the first block with
 * room. Free needs only the address, as the header at the start of the block names the pool. A
 * block that becomes empty is merely flagged; Recycle gives it back later. Under the address
 * sanitizer a freed place passes through a ring before Reuse clears its bit.
 */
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
// Enough for the smallest places in any pool: with 16-byte alignment 65536 / 16 = 4096 bits, or 64
// words.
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

    static Block& Of(void* place) {
        // Clears the low 16 bits: a place at 0x12345678 belongs to the block at 0x12340000. This
        // relies on the alignment that AddBlock asks for.
        return *reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(place) & ~(kBlockSize - 1));
    }
};

struct EntityPool::Pool {
    /// Places begin on a cache line of their own.
    static constexpr size_t kFirstPlace = (sizeof(Block) + kCacheLine - 1) / kCacheLine * kCacheLine;

    // The place size includes the guard. If the first place begins at byte 576, places of 48 bytes
    // give (65536 - 576) / 48 = 1353, and the rest is left over.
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
        // Keeps the search in Allocate from ever finding a place beyond the block's end.
        for (size_t place = placesPerBlock; place < kMaxPlaces; ++place)
            block->taken[place / 64] |= uint64_t{1} << place % 64;
        try {
            blocks.push_back(block);
        } catch (...) {
            std::free(memory);
            throw;
        }
        // The header stays readable, since Free needs it; Allocate opens the places one by one.
        Poison(PlaceAt(*block, 0), kBlockSize - kFirstPlace);
        return *block;
    }

    static void FreeBlock(Block* block) {
        Unpoison(block, kBlockSize);
        std::free(block);
    }

    void* Allocate(size_t size) {
        while (firstWithRoom < blocks.size() && blocks[firstWithRoom]->used == placesPerBlock) ++firstWithRoom;
        // A new block gets the index firstWithRoom, so the blocks before it are still the full
        // ones.
        Block& block = firstWithRoom < blocks.size() ? *blocks[firstWithRoom] : AddBlock();
        // The block has room, so some word has a clear bit and the search needs no bound.
        size_t word = 0;
        while (block.taken[word] == ~uint64_t{0}) ++word;
        // Counts the set bits from the lowest up: a word ending in 0111 gives bit 3.
        const int bit = std::countr_one(block.taken[word]);
        block.taken[word] |= uint64_t{1} << bit;
        ++block.used;
        char* place = PlaceAt(block, word * 64 + bit);
        // Opens only the bytes asked for, so the rounding and the guard behind them stay poisoned.
        Unpoison(place, size);
        return place;
    }

    /// Makes a place of `block` free for reuse.
    void Reuse(Block& block, size_t place) {
        block.taken[place / 64] &= ~(uint64_t{1} << place % 64);
        --block.used;
        firstWithRoom = std::min(firstWithRoom, block.index);
        if (block.used == 0) anyEmpty = true;
    }

    void ReleaseEmptyBlocks() {
        bool spareKept = false;
        std::erase_if(blocks, [&](Block* block) {
            // The first empty block becomes the spare and stays; the later ones go.
            if (block->used != 0 || !std::exchange(spareKept, true)) return false;
            FreeBlock(block);
            return true;
        });
        // The blocks behind a removed one have moved up, and Reuse depends on their indices.
        for (size_t index = 0; index < blocks.size(); ++index) blocks[index]->index = index;
        firstWithRoom = 0;
    }

    const size_t placeSize;
    const size_t placesPerBlock;
    std::vector<Block*> blocks;
    size_t firstWithRoom = 0;  ///< The blocks before it are full.
    bool anyEmpty = false;
};

EntityPool& EntityPool::Get() {
    static auto* const pool = new EntityPool;
    return *pool;
}

#if VOKRI_ADDRESS_SANITIZER
// One more than the bound admits, because Free adds a place before it lets the oldest go. With a
// grain and a guard of 16 bytes that is 4194304 / 32 + 1 = 131073.
EntityPool::EntityPool() : m_quarantine(kQuarantineBytes / (kGrain + kGuard) + 1) {}
#else
EntityPool::EntityPool() = default;
#endif
EntityPool::~EntityPool() = default;

void* EntityPool::Allocate(size_t size) {
    // Rounds up to whole grains, and zero to one grain: with a grain of 16, 20 bytes become 32 and
    // use entry 2, while 2048 use entry 128, the last.
    const size_t placeSize = (std::max<size_t>(size, 1) + kGrain - 1) / kGrain * kGrain;
    std::unique_ptr<Pool>& pool = m_bySize[placeSize / kGrain];
    if (!pool) pool = std::make_unique<Pool>(placeSize + kGuard);
    return pool->Allocate(size);
}

void EntityPool::Free(void* place) noexcept {
#if VOKRI_ADDRESS_SANITIZER
    const size_t placeSize = Block::Of(place).pool->placeSize;
    Poison(place, placeSize);
    // What is freed stays below the bound, and each place holds at least a grain and its guard, so the ring has room.
    m_quarantine[(m_oldest + m_waiting) % m_quarantine.size()] = place;
    ++m_waiting;
    m_waitingBytes += placeSize;
    while (m_waitingBytes > kQuarantineBytes) {
        void* const oldest = m_quarantine[m_oldest];
        m_oldest = (m_oldest + 1) % m_quarantine.size();
        --m_waiting;
        m_waitingBytes -= Block::Of(oldest).pool->placeSize;
        Reuse(oldest);
    }
#else
    Reuse(place);
#endif
}

void EntityPool::Reuse(void* place) noexcept {
    Block& block = Block::Of(place);
    Pool& pool = *block.pool;
    pool.Reuse(block, pool.PlaceOf(block, place));
    m_anyEmpty |= pool.anyEmpty;
}

void EntityPool::Recycle() {
    // Without an emptied block since the last call, this one test is all the work.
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
