#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Bytes.h"

// The pluggable steps between a message and the wire. On a socket, the sending operations run on the main thread while
// the receiving ones run on the connection's own. `CreateNew` gives an unused instance of the same class, which is how
// every connection starts from a clean state.

namespace vokri {

/// A message that the steps write into in place. A `Bytes` converts to it.
using MessageBytes = std::span<uint8_t>;

/// The step that encrypts or signs a message.
class IAesDec {
public:
    virtual ~IAesDec() = default;

    /// Nothing when the message is refused.
    virtual std::optional<Bytes> Encrypt(MessageBytes data) = 0;
    virtual Bytes Decrypt(Bytes data) = 0;
    virtual bool IsEnc() const = 0;
    virtual bool IsDec() const = 0;
    virtual std::unique_ptr<IAesDec> CreateNew() const = 0;
};

/// Leaves messages as they are.
class AesDecNo final : public IAesDec {
public:
    std::optional<Bytes> Encrypt(MessageBytes data) override { return Bytes(data.begin(), data.end()); }
    Bytes Decrypt(Bytes data) override { return data; }
    bool IsEnc() const override { return false; }
    bool IsDec() const override { return false; }
    std::unique_ptr<IAesDec> CreateNew() const override { return std::make_unique<AesDecNo>(); }
};

/// The logic head at the front of every message. Both operations throw `FormatError` for a message shorter than it.
class ILogicDataPack {
public:
    virtual ~ILogicDataPack() = default;

    /// Writes the type into the head.
    virtual void Pack(MessageBytes pData, int iMsgType) = 0;
    /// The type in the head.
    virtual int UnPack(ByteView pData) = 0;
    virtual std::unique_ptr<ILogicDataPack> CreateNew() const = 0;
};

/// The framing of messages on a byte stream.
class IDataPack {
public:
    virtual ~IDataPack() = default;

    /// Throws for a payload that cannot be framed.
    virtual Bytes Pack(ByteView data, bool bEncrypt) = 0;
    /// Takes received bytes, which must stay as they are while payloads read from them in place wait to be taken. Gives
    /// the number of payloads now waiting, 0 when none was completed, or -1 for a framing error, after which nothing
    /// more is delivered.
    virtual int PushData(ByteView data) = 0;
    /// Removes the oldest payload. The view is valid until the next `PushData`.
    virtual std::optional<ByteView> GetData() = 0;
    /// Removes the oldest payloads, as many as wait or as `payloads` holds, and gives their number: a receiving thread
    /// takes the many small messages of one read at a time.
    virtual size_t GetMany(std::span<ByteView> payloads) {
        size_t count = 0;
        for (std::optional<ByteView> payload; count < payloads.size() && (payload = GetData());)
            payloads[count++] = *payload;
        return count;
    }
    virtual std::unique_ptr<IDataPack> CreateNew() const = 0;
};

/// The text form of a message in an HTTP body.
class IHttpDataPack {
public:
    virtual ~IHttpDataPack() = default;

    virtual std::string Pack(ByteView bytes) = 0;
    virtual Bytes unPack(std::string_view data) = 0;
    /// Whether `data` is in this form at all; `unPack` makes bytes of any text.
    virtual bool IsPacked(std::string_view data) const = 0;
};

}  // namespace vokri
