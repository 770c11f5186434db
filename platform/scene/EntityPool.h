#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace vokri::engine {

/// The memory of scene objects, components and assets. A step reads a few fields of thousands of components; scattered
/// over the heap, each of them would be a wait for memory, while side by side they are read as one stream. So each size
/// has its blocks, and a new entity takes the first free place, which keeps what was made in a row together and in
/// that order, as the frame lists are.
///
/// Under the address sanitizer a freed place is poisoned and kept out of reuse until the next `Recycle`, so that a
/// pointer kept past its entity's frame faults where it is used, instead of reading whatever took the place.
///
/// Main thread only. Internal to the scene layer.
class EntityPool {
public:
    /// Larger entities are few, and come from the general heap.
    static constexpr size_t kLargest = 2048;

    /// The pool of every `Entity`. Never destroyed: entities may be freed while the process exits.
    static EntityPool& Get();

    EntityPool();
    /// Frees all its memory, whatever still lives in it.
    ~EntityPool();
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;

    /// A place for `size` bytes, at most `kLargest`, aligned as `operator new` aligns. Throws `std::bad_alloc`.
    void* Allocate(size_t size);
    /// Takes back a place that `Allocate` gave.
    void Free(void* place) noexcept;
    /// Called once a frame, before that frame's entities are freed, so that a place freed then stays out of reuse for
    /// a whole frame under the sanitizer. Makes what waits free for reuse, and gives back the blocks that hold
    /// nothing, but one of each size, so that a frame that makes and frees an entity does not ask the system for
    /// memory every time.
    void Recycle();

    /// How many blocks of memory it holds.
    size_t BlockCount() const;

private:
    struct Block;
    struct Pool;  ///< The blocks of one size.

    static constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    std::array<std::unique_ptr<Pool>, kLargest / kGrain + 1> m_bySize;
    bool m_anyEmpty = false;    ///< Whether a block may hold nothing.
    bool m_anyWaiting = false;  ///< Whether a freed place waits for reuse.
};

}  // namespace vokri::engine
