#include "network/socket/DataPackDefault.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/base/Log.h"

namespace vokri {
using namespace engine;

namespace {

int LengthAt(ByteView bytes, size_t offset) {
    return static_cast<int16_t>(bytes[offset + 2] << 8 | bytes[offset + 3]);
}

}  // namespace

DataPackDefault::DataPackDefault() {
    m_buffer.reserve(BUFFER_SIZE);
}

Bytes DataPackDefault::Pack(ByteView data, bool bEncrypt) {
    if (data.size() > kMaxPayloadSize)
        throw std::length_error(fmt::format("a payload of {} bytes does not fit into a frame", data.size()));
    Bytes frame(HEADER_SIZE + data.size());
    frame[0] = MESSAGE_VER;
    frame[1] = bEncrypt ? 0 : 1;
    frame[2] = static_cast<uint8_t>(frame.size() >> 8);
    frame[3] = static_cast<uint8_t>(frame.size());
    std::ranges::copy(data, frame.begin() + HEADER_SIZE);
    return frame;
}

// Checked for every frame, so the check that passes is kept apart from the one that says what is wrong.
inline bool DataPackDefault::MayBegin(ByteView frame) {
    if (frame[0] == MESSAGE_VER && LengthAt(frame, 0) >= HEADER_SIZE) [[likely]]
        return true;
    return Refuse(frame);
}

bool DataPackDefault::Refuse(ByteView frame) {
    if (const int length = LengthAt(frame, 0); frame[0] == MESSAGE_VER)
        Log::Info(fmt::format("NetConnection.OnRead, exp: a frame cannot be {} bytes long", length));
    m_failed = true;
    m_waiting = 0;
    return false;
}

int DataPackDefault::PushData(ByteView data) {
    if (m_failed) return -1;
    KeepRest();
    const int waitingBefore = m_waiting;
    if (m_complete < m_buffer.size() && !CompleteCarried(data)) return m_failed ? -1 : 0;

    const std::optional<size_t> framed = CountFrames(data);
    if (!framed) return -1;
    m_rest = data.first(*framed);
    m_buffer.insert(m_buffer.end(), data.begin() + *framed, data.end());
    return m_waiting > waitingBefore ? m_waiting : 0;
}

std::optional<ByteView> DataPackDefault::GetData() {
    if (m_waiting == 0) return std::nullopt;
    --m_waiting;
    if (m_taken < m_complete) {
        const ByteView frame = ByteView(m_buffer).subspan(m_taken, LengthAt(m_buffer, m_taken));
        m_taken += frame.size();
        return frame.subspan(HEADER_SIZE);
    }
    const ByteView frame = m_rest.first(LengthAt(m_rest, 0));
    m_rest = m_rest.subspan(frame.size());
    return frame.subspan(HEADER_SIZE);
}

size_t DataPackDefault::GetMany(std::span<ByteView> payloads) {
    size_t count = 0;
    // Frames completed in the buffer come first; there is rarely more than one.
    for (; count < payloads.size() && m_waiting > 0 && m_taken < m_complete; ++count) payloads[count] = *GetData();
    ByteView rest = m_rest;
    const size_t taken = std::min<size_t>(payloads.size() - count, m_waiting);
    for (const size_t end = count + taken; count < end; ++count) {
        const size_t length = LengthAt(rest, 0);
        payloads[count] = rest.subspan(HEADER_SIZE, length - HEADER_SIZE);
        rest = rest.subspan(length);
    }
    m_rest = rest;
    m_waiting -= static_cast<int>(taken);
    return count;
}

void DataPackDefault::KeepRest() {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + m_taken);
    m_complete -= std::exchange(m_taken, 0);
    m_buffer.insert(m_buffer.begin() + m_complete, m_rest.begin(), m_rest.end());
    m_complete += m_rest.size();
    m_rest = {};
}

bool DataPackDefault::CompleteCarried(ByteView& data) {
    const auto take = [&](size_t wanted) {
        const size_t count = std::min(wanted, data.size());
        m_buffer.insert(m_buffer.end(), data.begin(), data.begin() + count);
        data = data.subspan(count);
        return count == wanted;
    };
    const size_t carried = m_buffer.size() - m_complete;
    if (carried < HEADER_SIZE && !take(HEADER_SIZE - carried)) return false;
    if (!MayBegin(ByteView(m_buffer).subspan(m_complete))) return false;
    const size_t length = LengthAt(m_buffer, m_complete);
    if (!take(m_complete + length - m_buffer.size())) return false;
    m_complete += length;
    ++m_waiting;
    return true;
}

std::optional<size_t> DataPackDefault::CountFrames(ByteView data) {
    size_t offset = 0;
    int counted = 0;  // a local stays in a register, where the member would be written back for every frame
    while (offset + HEADER_SIZE <= data.size()) {
        if (!MayBegin(data.subspan(offset))) return std::nullopt;
        const int length = LengthAt(data, offset);
        if (offset + length > data.size()) break;
        offset += length;
        ++counted;
    }
    m_waiting += counted;
    return offset;
}

std::unique_ptr<IDataPack> DataPackDefault::CreateNew() const {
    return std::make_unique<DataPackDefault>();
}

}  // namespace vokri
