#include <gmock/gmock.h>

#include <array>
#include <span>

#include "network/socket/DataPackDefault.h"
#include "network/socket/MessageQueue.h"
#include "network/socket/MsgPacks.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "tests/network/socket/Peer.h"
#include "tests/support/LogCapture.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

/// Takes them one at a time, or two at a time with `GetMany`.
void Drain(DataPackDefault& framing, std::vector<std::string>& payloads, bool many = false) {
    std::array<ByteView, 2> taken;
    while (many) {
        const size_t count = framing.GetMany(taken);
        if (count == 0) return;
        for (const ByteView payload : std::span(taken).first(count)) payloads.emplace_back(AsText(payload));
    }
    while (const auto payload = framing.GetData()) payloads.emplace_back(AsText(*payload));
}

TEST(DataPackDefault, FramesUpToTheLargestSignedLength) {
    DataPackDefault framing;
    EXPECT_EQ(ToHex(framing.Pack(AsBytes("a"), false)), "0301000561");
    EXPECT_EQ(ToHex(framing.Pack({}, true)), "03000004");
    const Bytes largest = framing.Pack(Bytes(32763), false);
    EXPECT_EQ(framing.PushData(largest), 1);
    EXPECT_THAT(framing.GetData(), Optional(SizeIs(32763)));
    EXPECT_THROW(framing.Pack(Bytes(32764), false), std::length_error);
}

TEST(DataPackDefault, ReassemblesAcrossEveryPairOfSplits) {
    const std::string wire = Frame("login") + Frame("") + Frame("move");
    for (size_t first = 0; first <= wire.size(); ++first) {
        for (size_t second = first; second <= wire.size(); ++second) {
            const bool many = (first + second) % 2;
            DataPackDefault framing;
            std::vector<std::string> payloads;
            // Received bytes may be overwritten once nothing read from them waits any more.
            Bytes reads[] = {Bytes(wire.begin(), wire.begin() + first),
                             Bytes(wire.begin() + first, wire.begin() + second),
                             Bytes(wire.begin() + second, wire.end())};
            framing.PushData(reads[0]);
            Drain(framing, payloads, many);
            std::ranges::fill(reads[0], 0xEE);
            framing.PushData(reads[1]);  // left waiting across the next push
            framing.PushData(reads[2]);
            std::ranges::fill(reads[1], 0xEE);
            Drain(framing, payloads, many);
            EXPECT_THAT(payloads, ElementsAre("login", "", "move")) << "cut at " << first << " and " << second;
        }
    }
}

TEST(DataPackDefault, CountsCompletedPayloads) {
    DataPackDefault framing;
    const std::string wire = Frame("a") + Frame("b") + Frame("c");
    EXPECT_EQ(framing.PushData(AsBytes(wire).first(12)), 2);
    EXPECT_EQ(framing.PushData(AsBytes(wire).subspan(12, 1)), 0);
    EXPECT_EQ(framing.PushData(AsBytes(wire).subspan(13)), 3);
}

TEST(DataPackDefault, DeliversNothingFromABadReadOrAfterIt) {
    const LogCapture log;
    for (const char* header : {"04010005", "03010003", "03018000"}) {
        DataPackDefault framing;
        EXPECT_EQ(framing.PushData(*FromHex(ToHex(AsBytes(Frame("good"))) + header)), -1) << header;
        EXPECT_EQ(framing.PushData(AsBytes(Frame("later"))), -1);
        EXPECT_FALSE(framing.GetData());
    }
    EXPECT_EQ(log.Count("NetConnection.OnRead, exp: "), 2);
}

TEST(MsgPacks, SetTypeAndVersionAndKeepEveryOtherByte) {
    const std::tuple<std::shared_ptr<ILogicDataPack>, std::string, int> heads[] = {
        {std::make_shared<GameMsgPack>(),
         "c5a30180"
         "11111111"
         "efcdab00",
         int(0x8001A3C5)},
        {std::make_shared<GameUdpMsgPack>(), "c5", 0xC5},
        {std::make_shared<SMGameMsgPack>(),
         "c5a30180"
         "11111111"
         "efcdab00" +
             std::string(24, '1'),
         int(0x8001A3C5)},
        {std::make_shared<MailMsgPack>(),
         "c5a3"
         "aa00"
         "11111111",
         0xA3C5}};
    for (const auto& [packer, hex, type] : heads) {
        Bytes message(hex.size() / 2 + 1, 0x11);
        packer->Pack(message, int(0x8001A3C5));
        EXPECT_EQ(ToHex(message), hex + "11");
        EXPECT_EQ(packer->UnPack(message), type);

        message.resize(hex.size() / 2 - 1);
        EXPECT_THROW(packer->Pack(message, 1), FormatError) << hex;
        EXPECT_THROW(packer->UnPack(message), FormatError) << hex;
    }
}

TEST(MessageQueue, HeldMessagesKeepTheirOrderThroughEveryGate) {
    MessageQueue queue;
    const auto push = [&](std::string_view messages) {
        MessageQueue::Batch batch;
        for (const std::string& message : Split(messages, ' ')) batch.Add(message[0] - '0', AsBytes(message));
        queue.Push(batch);
    };
    const auto take = [&](size_t most = 99) {
        std::vector<std::string> taken;
        for (std::optional<Decompression> message; taken.size() < most && (message = queue.Take());)
            taken.emplace_back(AsText(message->pMsg));
        return Join(taken, " ");
    };

    push("7a 8a 6a");
    push("7b 9a 6b");
    queue.SetGate(true, {});
    EXPECT_EQ(take(), "");
    queue.SetGate(false, {6, 7});
    EXPECT_EQ(take(), "8a 9a");
    push("8b");
    queue.SetGate(false, {7});
    EXPECT_EQ(take(1), "6a");
    queue.SetGate(false, {});
    EXPECT_EQ(take(), "7a 7b 6b 8b");
}

}  // namespace
}  // namespace vokri::test
