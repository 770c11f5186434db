#include "network/socket/MessageQueue.h"

#include <algorithm>

namespace vokri {
namespace {

constexpr size_t kMaxSpares = 64;
/// What a message costs besides its bytes, which for the smallest ones is most of it.
constexpr size_t kBookkeeping = 64;

size_t CostOf(size_t payloadSize) {
    return payloadSize + kBookkeeping;
}

}  // namespace

ByteView MessageQueue::Batch::Receive(ByteView bytes) {
    const size_t offset = m_received.size();
    m_received.insert(m_received.end(), bytes.begin(), bytes.end());
    return ByteView(m_received).subspan(offset);
}

void MessageQueue::Batch::AddSlowly(int type, ByteView payload) {
    const auto start = reinterpret_cast<uintptr_t>(m_received.data());
    const auto at = reinterpret_cast<uintptr_t>(payload.data());
    const bool received = at >= start && at + payload.size() <= start + m_received.size();
    const size_t offset = received ? at - start : m_copied.size();
    m_entries.push_back({type, static_cast<uint32_t>(offset), static_cast<uint32_t>(payload.size()), !received});
    if (!received) m_copied.insert(m_copied.end(), payload.begin(), payload.end());
}

void MessageQueue::Batch::Clear() {
    m_entries.clear();
    m_received.clear();
    m_copied.clear();
}

size_t MessageQueue::Batch::Cost() const {
    return PayloadBytes() + m_entries.size() * kBookkeeping;
}

ByteView MessageQueue::Batch::PayloadOf(const Entry& entry) const {
    return ByteView(entry.copied ? m_copied : m_received).subspan(entry.offset, entry.size);
}

void MessageQueue::Push(Batch& batch) {
    if (batch.m_entries.empty()) return batch.Clear();  // received bytes that hold no whole message yet

    // The entries go into a spare in one copy, as the taker's core read them last: writing them one by one would wait
    // for each of its cache lines in turn. The received bytes came in a few large copies already and just move.
    m_outgoing.m_entries.assign(batch.m_entries.begin(), batch.m_entries.end());
    m_outgoing.m_copied.assign(batch.m_copied.begin(), batch.m_copied.end());
    std::swap(m_outgoing.m_received, batch.m_received);
    batch.Clear();

    const std::lock_guard lock(m_mutex);
    m_queuedBytes += m_outgoing.Cost();
    m_batches.push_back(std::move(m_outgoing));
    m_outgoing.Clear();
    if (!m_spares.empty()) {
        m_outgoing = std::move(m_spares.back());
        m_spares.pop_back();
    }
    m_hasBatches.store(true, std::memory_order_relaxed);
    m_full = UntakenBytes() >= kByteLimit;
}

void MessageQueue::AwaitRoom(const std::atomic<bool>& open) {
    if (!m_full) return;
    std::unique_lock lock(m_mutex);
    while (open && UntakenBytes() > kByteLimit / 2) {
        m_receiverWaits.store(true, std::memory_order_relaxed);
        m_room.wait(lock);
    }
    m_receiverWaits.store(false, std::memory_order_relaxed);
    m_full = false;
}

void MessageQueue::Wake() {
    { const std::lock_guard lock(m_mutex); }
    m_room.notify_all();
}

std::optional<Decompression> MessageQueue::Take() {
    const std::optional<View> message = TakeInPlace();
    if (!message) return std::nullopt;
    const ByteView payload = message->payload;
    return Decompression{message->type, Bytes(payload.begin(), payload.end()), static_cast<int>(payload.size())};
}

std::optional<MessageQueue::View> MessageQueue::TakeInPlace() {
    if (m_isLock) return std::nullopt;
    while (!m_released.empty()) {
        Decompression message = std::move(m_released.front());
        m_released.pop_front();
        if (IsGated(message.iMsgType)) {
            m_gated.push_back(std::move(message));
            continue;
        }
        m_takerBytes -= CostOf(message.pMsg.size());
        m_taken = std::move(message);
        if (m_receiverWaits.load(std::memory_order_relaxed)) TellReceiver(std::unique_lock(m_mutex));
        return View{m_taken.iMsgType, m_taken.pMsg};
    }
    while (HasUnreadEntry()) {
        const View message = ReadEntry();
        if (!IsGated(message.type)) return message;
        m_gated.push_back({message.type, Bytes(message.payload.begin(), message.payload.end()),
                           static_cast<int>(message.payload.size())});
        m_takerBytes += CostOf(message.payload.size());
    }
    return std::nullopt;
}

void MessageQueue::SetGate(bool closed, std::vector<int> heldTypes) {
    m_isLock = closed;
    m_lockType = std::move(heldTypes);
    m_released.insert(m_released.begin(), std::move_iterator(m_gated.begin()), std::move_iterator(m_gated.end()));
    m_gated.clear();
}

bool MessageQueue::HasUnreadEntry() {
    if (m_nextEntry < m_current.m_entries.size()) return true;
    // A receiving thread that waits needs to hear of the batch that has just been read, even when no other follows.
    if (!m_hasBatches.load(std::memory_order_relaxed) && !m_receiverWaits.load(std::memory_order_relaxed)) return false;

    Batch spent = std::move(m_current);  // freed outside the lock, unless it is kept
    m_current = {};
    m_nextEntry = 0;
    m_takerBytes -= spent.Cost();
    const bool reusable = !spent.m_entries.empty();
    spent.Clear();

    std::unique_lock lock(m_mutex);
    if (reusable && m_spares.size() < kMaxSpares) m_spares.push_back(std::move(spent));
    if (!m_batches.empty()) {
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
        m_queuedBytes -= m_current.Cost();
        m_takerBytes += m_current.Cost();
        if (m_batches.empty()) m_hasBatches.store(false, std::memory_order_relaxed);
    }
    TellReceiver(std::move(lock));
    return !m_current.m_entries.empty();
}

MessageQueue::View MessageQueue::ReadEntry() {
    const Batch::Entry& entry = m_current.m_entries[m_nextEntry++];
    return {entry.type, m_current.PayloadOf(entry)};
}

bool MessageQueue::IsGated(int type) const {
    return std::ranges::find(m_lockType, type) != m_lockType.end();
}

void MessageQueue::TellReceiver(std::unique_lock<std::mutex> lock) {
    m_takerBytesSeen = m_takerBytes;
    // Once is enough: the waiting thread sees the rest when it wakes.
    const bool wake = m_receiverWaits.load(std::memory_order_relaxed) && UntakenBytes() <= kByteLimit / 2;
    if (wake) m_receiverWaits.store(false, std::memory_order_relaxed);
    lock.unlock();
    if (wake) m_room.notify_one();
}

}  // namespace vokri
