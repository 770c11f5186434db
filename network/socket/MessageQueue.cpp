#include "network/socket/MessageQueue.h"

#include <algorithm>

namespace vokri {

void MessageQueue::Batch::Reserve(size_t messages, size_t bytes) {
    m_entries.reserve(messages);
    m_payloads.reserve(bytes);
}

void MessageQueue::Batch::Add(int type, ByteView payload) {
    m_entries.push_back({type, static_cast<int>(payload.size())});
    m_payloads.insert(m_payloads.end(), payload.begin(), payload.end());
}

void MessageQueue::Push(Batch batch) {
    if (batch.m_entries.empty()) return;
    const std::lock_guard lock(m_mutex);
    m_batches.push_back(std::move(batch));
}

std::optional<Decompression> MessageQueue::Take() {
    if (m_isLock) return std::nullopt;
    while (!m_released.empty()) {
        Decompression message = std::move(m_released.front());
        m_released.pop_front();
        if (!IsHeld(message)) return message;
        m_held.push_back(std::move(message));
    }
    for (;;) {
        std::optional<Decompression> message = TakeFromBatches();
        if (!message || !IsHeld(*message)) return message;
        m_held.push_back(std::move(*message));
    }
}

void MessageQueue::SetGate(bool closed, std::vector<int> heldTypes) {
    m_isLock = closed;
    m_lockType = std::move(heldTypes);
    m_released.insert(m_released.begin(), std::move_iterator(m_held.begin()), std::move_iterator(m_held.end()));
    m_held.clear();
}

std::optional<Decompression> MessageQueue::TakeFromBatches() {
    if (m_nextEntry == m_current.m_entries.size()) {
        const Batch spent = std::move(m_current);  // freed outside the lock
        m_nextEntry = m_nextByte = 0;
        const std::lock_guard lock(m_mutex);
        if (m_batches.empty()) return std::nullopt;
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
    }
    const auto [type, size] = m_current.m_entries[m_nextEntry++];
    const auto start = m_current.m_payloads.begin() + m_nextByte;
    m_nextByte += size;
    return Decompression{type, Bytes(start, start + size), size};
}

bool MessageQueue::IsHeld(const Decompression& message) const {
    return std::ranges::find(m_lockType, message.iMsgType) != m_lockType.end();
}

}  // namespace vokri
