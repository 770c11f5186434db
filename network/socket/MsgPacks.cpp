#include "network/socket/MsgPacks.h"

#include <cstring>

#include "network/codec/XConvert.h"

namespace vokri {
namespace {

/// No head has padding, so a message that it can be read from has room for its whole image.
template <class Head>
void WriteHead(const Head& head, MessageBytes message) {
    LayoutOf<Head>().Write(&head, message.data());
}

/// Every head begins with its type. Reading only that once the whole head is there spares the receiving thread the
/// record reader, which is left to say what is missing from a short one.
template <class Head, class Type>
Type TypeAtFront(ByteView message, Type Head::*field) {
    static const size_t headSize = LayoutOf<Head>().ImageSize();
    if (message.size() < headSize) return XConvert::ToObject<Head>(message).*field;
    Type type;
    std::memcpy(&type, message.data(), sizeof type);
    return type;
}

template <class Packer>
void SetTypeAndVersion(MessageBytes message, int type) {
    auto head = XConvert::ToObject<typename Packer::MsgHead>(message);
    head.iMsgType = static_cast<decltype(head.iMsgType)>(type);
    head.iVersion = Packer::MESSAGE_VERSION;
    WriteHead(head, message);
}

}  // namespace

void GameMsgPack::MsgHead::Describe(RecordType<MsgHead>& type) {
    type.Field("iMsgType", &MsgHead::iMsgType)
        .Field("iSocketIndex", &MsgHead::iSocketIndex)
        .Field("iVersion", &MsgHead::iVersion);
}

void GameMsgPack::Pack(MessageBytes pData, int iMsgType) {
    SetTypeAndVersion<GameMsgPack>(pData, iMsgType);
}

int GameMsgPack::UnPack(ByteView pData) {
    return TypeAtFront(pData, &MsgHead::iMsgType);
}

void GameUdpMsgPack::MsgHeadUdp::Describe(RecordType<MsgHeadUdp>& type) {
    type.Field("cMsgType", &MsgHeadUdp::cMsgType);
}

void GameUdpMsgPack::Pack(MessageBytes pData, int iMsgType) {
    auto head = XConvert::ToObject<MsgHeadUdp>(pData);
    head.cMsgType = static_cast<uint8_t>(iMsgType);
    WriteHead(head, pData);
}

int GameUdpMsgPack::UnPack(ByteView pData) {
    return TypeAtFront(pData, &MsgHeadUdp::cMsgType);
}

void SMGameMsgPack::MsgHead::Describe(RecordType<MsgHead>& type) {
    type.Field("iMsgType", &MsgHead::iMsgType)
        .Field("iSocketIndex", &MsgHead::iSocketIndex)
        .Field("iVersion", &MsgHead::iVersion)
        .Field("iFlagID", &MsgHead::iFlagID)
        .Field("cMsgFromType", &MsgHead::cMsgFromType)
        .Field("cFlag", &MsgHead::cFlag)
        .Field("usEmpty", &MsgHead::usEmpty)
        .Field("iFlag", &MsgHead::iFlag);
}

void SMGameMsgPack::Pack(MessageBytes pData, int iMsgType) {
    SetTypeAndVersion<SMGameMsgPack>(pData, iMsgType);
}

int SMGameMsgPack::UnPack(ByteView pData) {
    return static_cast<int>(TypeAtFront(pData, &MsgHead::iMsgType));
}

void MailMsgPack::MsgHead::Describe(RecordType<MsgHead>& type) {
    type.Field("iMsgType", &MsgHead::iMsgType)
        .Field("iVersion", &MsgHead::iVersion)
        .Field("iSocketIndex", &MsgHead::iSocketIndex);
}

void MailMsgPack::Pack(MessageBytes pData, int iMsgType) {
    SetTypeAndVersion<MailMsgPack>(pData, iMsgType);
}

int MailMsgPack::UnPack(ByteView pData) {
    return TypeAtFront(pData, &MsgHead::iMsgType);
}

}  // namespace vokri
