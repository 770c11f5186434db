#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Sanitizer.h"

namespace vokri::engine {

/// The memory of scene objects, components and assets. A step reads a few fields of thousands of components; scattered
/// over the heap, each of them would be a wait for memory, while side by side they are read as one stream. So each size
/// has its blocks, and a new entity takes the first free place, which keeps what was made in a row together and in
/// that order, as the frame lists are.
///
/// Under the address sanitizer, which sees none of this memory's use on its own, a poisoned guard follows every place,
/// so that a write past its end faults instead of changing its neighbour, and a freed place is poisoned and kept out
/// of reuse, first in first out, until `kQuarantineBytes` of places freed after it wait too, so that a pointer kept
/// past its entity's end faults where it is used, frames later, instead of reading whatever took the place.
///
/// Main thread only. Internal to the scene layer.
class EntityPool {
public:
    /// Larger entities are few, and come from the general heap.
    static constexpr size_t kLargest = 2048;
    /// The bytes of the guard after each place: none but under the address sanitizer.
    static constexpr size_t kGuard = kAddressSanitizer ? __STDCPP_DEFAULT_NEW_ALIGNMENT__ : 0;
    /// Under the address sanitizer, how many bytes of freed places, guards included, wait out of reuse at most.
    static constexpr size_t kQuarantineBytes = size_t{4} << 20;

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
    /// Called once a frame, before that frame's entities are freed. Gives back the blocks that hold nothing, but one
    /// of each size, so that a frame that makes and frees an entity does not ask the system for memory every time.
    void Recycle();

    /// How many blocks of memory it holds.
    size_t BlockCount() const;

private:
    struct Block;
    struct Pool;  ///< The blocks of one size.

    static constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    /// Makes a freed place free for reuse.
    void Reuse(void* place) noexcept;

    std::array<std::unique_ptr<Pool>, kLargest / kGrain + 1> m_bySize;
    bool m_anyEmpty = false;  ///< Whether a block may hold nothing.
#if VOKRI_ADDRESS_SANITIZER
    /// The freed places that wait, the oldest at `m_oldest`: a ring with room for as many places of the smallest size
    /// as the quarantine holds, made at once, as `Free` cannot fail.
    std::vector<void*> m_quarantine;
    size_t m_oldest = 0;
    size_t m_waiting = 0;
    size_t m_waitingBytes = 0;
#endif
};

}  // namespace vokri::engine
