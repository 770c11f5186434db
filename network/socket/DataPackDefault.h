#pragma once

#include "network/codec/Codecs.h"

namespace vokri {

/// The frame of the game sockets: the version, 1 for a plain payload or 0 for an encrypted one, and the length of the
/// whole frame as a signed, big-endian 16-bit number; then the payload.
class DataPackDefault final : public IDataPack {
public:
    static constexpr uint8_t MESSAGE_VER = 3;
    static constexpr int HEADER_SIZE = 4;
    /// Holds the longest unfinished frame together with the read that follows it.
    static constexpr int BUFFER_SIZE = 40960;
    static constexpr int kMaxPayloadSize = INT16_MAX - HEADER_SIZE;

    DataPackDefault();

    Bytes Pack(ByteView data, bool bEncrypt) override;
    int PushData(ByteView data) override;
    std::optional<ByteView> GetData() override;
    std::unique_ptr<IDataPack> CreateNew() const override;

private:
    int LengthAt(size_t offset) const;
    int Refuse();

    /// Frames already taken, then from `m_taken` the waiting ones, then from `m_complete` an unfinished one.
    Bytes m_buffer;
    size_t m_taken = 0;
    size_t m_complete = 0;
    int m_waiting = 0;
    bool m_failed = false;
};

}  // namespace vokri
