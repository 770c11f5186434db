#pragma once

#include "network/codec/Codecs.h"
#include "platform/base/CacheLine.h"

namespace vokri {

/// The frame of the game sockets: the version, 1 for a plain payload or 0 for an encrypted one, and the length of the
/// whole frame as a signed, big-endian 16-bit number; then the payload.
///
/// A connection's receiving thread writes here for every message, so no other object shares a cache line with it.
class alignas(engine::kCacheLine) DataPackDefault final : public IDataPack {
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
    size_t GetMany(std::span<ByteView> payloads) override;
    std::unique_ptr<IDataPack> CreateNew() const override;

private:
    /// Copies the frames of the last push that are still waiting into the buffer, after those waiting there.
    void KeepRest();
    /// Completes the frame that the buffer ends with from the front of `data`, which it advances.
    bool CompleteCarried(ByteView& data);
    /// The length of the whole frames at the front of `data`, counted as waiting; or nothing for a framing error.
    std::optional<size_t> CountFrames(ByteView data);
    /// Whether a frame may begin with this header. When it may not, nothing more is delivered.
    bool MayBegin(ByteView frame);
    /// Says what is wrong with the header, if that is its length, and gives false.
    bool Refuse(ByteView frame);

    // Frames are read from the pushed bytes in place, and only an unfinished one is copied, to be completed by the
    // next push. Waiting frames lie from `m_taken` to `m_complete` of the buffer and then in `m_rest`; after them
    // comes the rest of the buffer, an unfinished frame.
    Bytes m_buffer;
    size_t m_taken = 0;
    size_t m_complete = 0;
    ByteView m_rest;  ///< The waiting frames of the last push.
    int m_waiting = 0;
    bool m_failed = false;
};

}  // namespace vokri
