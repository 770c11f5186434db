#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/Bytes.h"
#include "platform/base/CacheLine.h"

namespace vokri {

/// One received message.
struct Decompression {
    int iMsgType = 0;
    Bytes pMsg;  ///< The whole payload, with the logic head at its front.
    int iLen = 0;
};

/// Carries messages from a receiving thread to the one thread that takes them, past a gate that can hold some back.
///
/// Messages cross in blocks, those of one read or of several while more keep coming. So the threads meet once per
/// block and not once per message, and taking a message costs the same however many wait.
///
/// The queue holds a bounded number of bytes: past `kByteLimit` the receiving thread waits in `AwaitRoom` before it
/// reads again, so that TCP slows the sender down, and it goes on once the taker has brought the bytes down to half.
/// Messages held back by the gate count too, whether all of them or those of some types: a game that holds back more
/// than the bound of some types would not see the others that come after them until it lets the first go.
class MessageQueue {
public:
    /// Large enough that a game which holds its messages back for a few seconds, say during a scene load, never makes
    /// its server wait, and small enough for a phone. Beyond it the system's socket buffers keep what is on its way.
    /// Resuming at half leaves a taker that keeps up a millisecond or more of work, longer than a busy system takes to
    /// wake the receiving thread, so that it never waits for it.
    static constexpr size_t kByteLimit = 4 << 20;

    /// Messages that cross together.
    class Batch {
    public:
        /// Copies received bytes in at once and gives where they now lie, valid until the next call. A message whose
        /// payload is then added from them keeps its place there, which spares the copy of every small message.
        ByteView Receive(ByteView bytes);
        /// Copies the payload in, unless it lies in bytes received into this batch. Received bytes stay where they are.
        void Add(int type, ByteView payload) {
            const auto start = reinterpret_cast<uintptr_t>(m_received.data());
            const auto at = reinterpret_cast<uintptr_t>(payload.data());
            const auto size = static_cast<uint32_t>(payload.size());
            if (at < start || at + size > start + m_received.size() || m_entries.size() == m_entries.capacity())
                [[unlikely]]
                return AddSlowly(type, payload);
            m_entries.push_back({type, static_cast<uint32_t>(at - start), size, false});
        }
        size_t PayloadBytes() const { return m_received.size() + m_copied.size(); }

    private:
        friend class MessageQueue;
        struct Entry {
            int type;
            uint32_t offset;
            uint32_t size : 31;
            uint32_t copied : 1;
        };

        void AddSlowly(int type, ByteView payload);
        void Clear();
        size_t Cost() const;
        ByteView PayloadOf(const Entry& entry) const;

        std::vector<Entry> m_entries;
        Bytes m_received;
        Bytes m_copied;
    };

    /// A message that lies in the queue, valid until the next take.
    struct View {
        int type;
        ByteView payload;
    };

    // The receiving thread's operations.

    /// Takes the messages of `batch` and leaves it empty, to be filled again.
    void Push(Batch& batch);
    /// Returns at once while there is room; otherwise once there is, or once `open` is false and `Wake` was called.
    void AwaitRoom(const std::atomic<bool>& open);

    /// Any thread: lets `AwaitRoom` see that its `open` has been cleared.
    void Wake();

    // The taking thread's operations.

    /// Removes the oldest message that the gate lets through.
    std::optional<Decompression> Take();
    /// The same without a copy.
    std::optional<View> TakeInPlace();
    void SetGate(bool closed, std::vector<int> heldTypes);

private:
    bool HasUnreadEntry();
    View ReadEntry();
    bool IsGated(int type) const;
    /// Lets a receiving thread that waits know what the taker holds, and wakes it once that is little enough.
    void TellReceiver(std::unique_lock<std::mutex> lock);
    /// What the messages that are not taken yet cost, gated ones included, as the taker last told it: the bytes that
    /// `kByteLimit` bounds.
    size_t UntakenBytes() const { return m_queuedBytes + m_takerBytesSeen; }

    // What one thread writes often lies apart from what the other reads.
    // The receiving thread's.
    alignas(engine::kCacheLine) Batch m_outgoing;
    bool m_full = false;  ///< As the last push left the queue.

    alignas(engine::kCacheLine) std::mutex m_mutex;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_spares;  ///< Read batches on their way back, so that a steady stream allocates none.
    size_t m_queuedBytes = 0;     ///< Those of `m_batches`.
    size_t m_takerBytesSeen = 0;  ///< `m_takerBytes` as the taker last told it.
    std::condition_variable m_room;

    alignas(engine::kCacheLine) std::atomic<bool> m_hasBatches = false;  ///< Spares an idle frame the lock.
    std::atomic<bool> m_receiverWaits = false;                           ///< Asks the taker to say what it has taken.

    // The rest belongs to the taking thread.
    alignas(engine::kCacheLine) Batch m_current;
    size_t m_nextEntry = 0;
    /// What the current batch, the gated and the released messages cost.
    size_t m_takerBytes = 0;
    Decompression m_taken;  ///< A released message that was taken last, which a view may show.

    bool m_isLock = false;
    std::vector<int> m_lockType;
    // From oldest to newest, messages lie in these two and then in the batches.
    std::deque<Decompression> m_gated;     ///< Stopped by the gate as it is now.
    std::deque<Decompression> m_released;  ///< Stopped by an earlier gate, and still to be shown to this one.
};

}  // namespace vokri
