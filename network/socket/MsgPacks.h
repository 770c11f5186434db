#pragma once

#include "network/codec/Codecs.h"
#include "network/codec/RecordType.h"

// The four logic heads. A message's record begins with its socket's head; packing sets the type and the version there
// and keeps every other field.

namespace vokri {

/// The 12-byte head of the game servers.
class GameMsgPack final : public ILogicDataPack {
public:
    struct MsgHead {
        int32_t iMsgType = 0;
        uint32_t iSocketIndex = 0;
        int32_t iVersion = 0;

        static void Describe(RecordType<MsgHead>& type);
    };

    static constexpr int MESSAGE_VERSION = 0xABCDEF;

    void Pack(MessageBytes pData, int iMsgType) override;
    int UnPack(ByteView pData) override;
    std::unique_ptr<ILogicDataPack> CreateNew() const override { return std::make_unique<GameMsgPack>(); }
};

/// A head of one byte, without a version.
class GameUdpMsgPack final : public ILogicDataPack {
public:
    struct MsgHeadUdp {
        uint8_t cMsgType = 0;

        static void Describe(RecordType<MsgHeadUdp>& type);
    };

    void Pack(MessageBytes pData, int iMsgType) override;
    int UnPack(ByteView pData) override;
    std::unique_ptr<ILogicDataPack> CreateNew() const override { return std::make_unique<GameUdpMsgPack>(); }
};

/// The game servers' head, extended to 24 bytes by routing fields.
class SMGameMsgPack final : public ILogicDataPack {
public:
    struct MsgHead {
        uint32_t iMsgType = 0;
        uint32_t iSocketIndex = 0;
        int32_t iVersion = 0;
        int32_t iFlagID = 0;
        uint8_t cMsgFromType = 0;
        uint8_t cFlag = 0;
        int16_t usEmpty = 0;
        uint32_t iFlag = 0;

        static void Describe(RecordType<MsgHead>& type);
    };

    static constexpr int MESSAGE_VERSION = 0xABCDEF;

    void Pack(MessageBytes pData, int iMsgType) override;
    int UnPack(ByteView pData) override;
    std::unique_ptr<ILogicDataPack> CreateNew() const override { return std::make_unique<SMGameMsgPack>(); }
};

/// The 8-byte head of the mail server.
class MailMsgPack final : public ILogicDataPack {
public:
    struct MsgHead {
        uint16_t iMsgType = 0;
        uint16_t iVersion = 0;
        uint32_t iSocketIndex = 0;

        static void Describe(RecordType<MsgHead>& type);
    };

    static constexpr int MESSAGE_VERSION = 0xAA;

    void Pack(MessageBytes pData, int iMsgType) override;
    int UnPack(ByteView pData) override;
    std::unique_ptr<ILogicDataPack> CreateNew() const override { return std::make_unique<MailMsgPack>(); }
};

}  // namespace vokri
