#include "network/socket/MessageQueue.h"

#include <algorithm>

namespace vokri {
namespace {

constexpr size_t kMaxSpares = 64;

}  // namespace

void MessageQueue::Batch::Add(int type, ByteView payload) {
    m_entries.push_back({type, static_cast<int>(payload.size())});
    m_payloads.insert(m_payloads.end(), payload.begin(), payload.end());
}

void MessageQueue::Push(Batch& batch) {
    if (batch.m_entries.empty()) return;
    // A spare was last in the cache of the taker's processor. One large copy into it is several times faster than
    // filling it message by message, which waits for every cache line in turn.
    m_outgoing = batch;
    batch.m_entries.clear();
    batch.m_payloads.clear();

    const std::lock_guard lock(m_mutex);
    m_batches.push_back(std::move(m_outgoing));
    if (!m_spares.empty()) {
        m_outgoing = std::move(m_spares.back());
        m_spares.pop_back();
    }
    m_hasBatches.store(true, std::memory_order_relaxed);
}

std::optional<Decompression> MessageQueue::Take() {
    if (m_isLock) return std::nullopt;
    while (!m_released.empty()) {
        Decompression message = std::move(m_released.front());
        m_released.pop_front();
        if (!IsHeld(message.iMsgType)) return message;
        m_held.push_back(std::move(message));
    }
    while (HasUnreadEntry()) {
        if (!IsHeld(m_current.m_entries[m_nextEntry].type)) return ReadEntry();
        m_held.push_back(ReadEntry());
    }
    return std::nullopt;
}

void MessageQueue::SetGate(bool closed, std::vector<int> heldTypes) {
    m_isLock = closed;
    m_lockType = std::move(heldTypes);
    m_released.insert(m_released.begin(), std::move_iterator(m_held.begin()), std::move_iterator(m_held.end()));
    m_held.clear();
}

bool MessageQueue::HasUnreadEntry() {
    if (m_nextEntry < m_current.m_entries.size()) return true;
    if (!m_hasBatches) return false;

    Batch spent = std::move(m_current);  // freed outside the lock, unless it is kept
    const std::lock_guard lock(m_mutex);
    if (m_spares.size() < kMaxSpares) m_spares.push_back(std::move(spent));
    m_current = std::move(m_batches.front());
    m_batches.pop_front();
    if (m_batches.empty()) m_hasBatches.store(false, std::memory_order_relaxed);
    m_nextEntry = m_nextByte = 0;
    return true;
}

Decompression MessageQueue::ReadEntry() {
    const auto [type, size] = m_current.m_entries[m_nextEntry++];
    const auto start = m_current.m_payloads.begin() + m_nextByte;
    m_nextByte += size;
    return {type, Bytes(start, start + size), size};
}

bool MessageQueue::IsHeld(int type) const {
    return std::ranges::find(m_lockType, type) != m_lockType.end();
}

}  // namespace vokri
