#include "network/socket/DataPackDefault.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/base/Log.h"

namespace vokri {
using namespace engine;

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

int DataPackDefault::PushData(ByteView data) {
    if (m_failed) return -1;
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + m_taken);
    m_complete -= std::exchange(m_taken, 0);
    m_buffer.insert(m_buffer.end(), data.begin(), data.end());

    const int waitingBefore = m_waiting;
    while (m_complete + HEADER_SIZE <= m_buffer.size()) {
        if (m_buffer[m_complete] != MESSAGE_VER) return Refuse();
        const int length = LengthAt(m_complete);
        if (length < HEADER_SIZE) {
            Log::Info(fmt::format("NetConnection.OnRead, exp: a frame cannot be {} bytes long", length));
            return Refuse();
        }
        if (m_complete + length > m_buffer.size()) break;
        m_complete += length;
        ++m_waiting;
    }
    return m_waiting > waitingBefore ? m_waiting : 0;
}

std::optional<ByteView> DataPackDefault::GetData() {
    if (m_waiting == 0) return std::nullopt;
    const ByteView frame = ByteView(m_buffer).subspan(m_taken, LengthAt(m_taken));
    m_taken += frame.size();
    --m_waiting;
    return frame.subspan(HEADER_SIZE);
}

std::unique_ptr<IDataPack> DataPackDefault::CreateNew() const {
    return std::make_unique<DataPackDefault>();
}

int DataPackDefault::LengthAt(size_t offset) const {
    return static_cast<int16_t>(m_buffer[offset + 2] << 8 | m_buffer[offset + 3]);
}

int DataPackDefault::Refuse() {
    m_failed = true;
    m_waiting = 0;
    return -1;
}

}  // namespace vokri
