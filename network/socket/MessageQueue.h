#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/Bytes.h"

namespace vokri {

/// One received message.
struct Decompression {
    int iMsgType = 0;
    Bytes pMsg;  ///< The whole payload, with the logic head at its front.
    int iLen = 0;
};

/// Carries messages from a receiving thread to the one thread that takes them, past a gate that can hold some back.
///
/// The messages of one read cross together, in one block. So the threads meet once per read and not once per message,
/// and taking a message costs the same however many wait.
class MessageQueue {
public:
    /// The messages of one read.
    class Batch {
    public:
        void Add(int type, ByteView payload);

    private:
        friend class MessageQueue;
        struct Entry {
            int type;
            int size;
        };

        std::vector<Entry> m_entries;
        Bytes m_payloads;
    };

    /// Leaves `batch` empty, to be filled again. The receiving thread's only operation.
    void Push(Batch& batch);

    /// Removes the oldest message that the gate lets through.
    std::optional<Decompression> Take();
    void SetGate(bool closed, std::vector<int> heldTypes);

private:
    bool HasUnreadEntry();
    Decompression ReadEntry();
    bool IsHeld(int type) const;

    // What one thread writes often lies apart from what the other reads.
    static constexpr size_t kCacheLine = 64;

    Batch m_outgoing;  ///< The receiving thread's.

    alignas(kCacheLine) std::mutex m_mutex;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_spares;  ///< Read batches on their way back, so that a steady stream allocates none.

    alignas(kCacheLine) std::atomic<bool> m_hasBatches = false;  ///< Spares an idle frame the lock.

    // The rest belongs to the taking thread.
    alignas(kCacheLine) Batch m_current;
    size_t m_nextEntry = 0;
    size_t m_nextByte = 0;

    bool m_isLock = false;
    std::vector<int> m_lockType;
    // From oldest to newest, messages lie in these two and then in the batches.
    std::deque<Decompression> m_held;      ///< Stopped by the gate as it is now.
    std::deque<Decompression> m_released;  ///< Stopped by an earlier gate, and still to be shown to this one.
};

}  // namespace vokri
