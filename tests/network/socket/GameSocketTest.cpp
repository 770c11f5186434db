#include "network/socket/GameSocket.h"

#include <fmt/core.h>

#include "platform/base/Text.h"
#include "tests/network/socket/Peer.h"
#include "tests/support/Process.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

/// Writes "name socket message" or "name socket kind code" into a journal, and lets the test react.
struct Listener : IGameSocketListener {
    Listener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {
        GameSocket::RegistListener(this);
    }

    bool HandleNetMsg(int, ByteView message, int, const std::string& key) override {
        return Hear(key, std::string(AsText(message)));
    }
    bool HandleNetStatus(int, const std::string& kind, const std::string& info, const std::string& key,
                         int code) override {
        lastInfo = info;
        return Hear(key, fmt::format("{} {}", kind, code));
    }
    std::string AcceptSocketKey() const override { return accepted; }
    int GetSocketListenerPriority() const override { return 0; }

    bool Hear(const std::string& key, const std::string& what) {
        journal.push_back(fmt::format("{} {} {}", name, key, what));
        return react(what);
    }

    std::string name;
    std::vector<std::string>& journal;
    std::string accepted;
    std::string lastInfo;
    Delegate<bool(const std::string& what)> react;
};

class GameSockets : public WorldTest {
protected:
    GameSockets() { GameSocket::Init(); }

    void Open(const std::string& key, Peer& to, float keepSeconds = 0, std::optional<Bytes> keepMessage = {}) {
        GameSocket::CreateSock(key, GameSocket::kGameUdp, keepSeconds, std::move(keepMessage), 'K');
        GameSocket::Connect(key, kLoopback, to.Port(), "", 0);
        to.Accept();
    }

    /// Returns once all of it waits in the socket's queues, followed by the end of the connection.
    void SendAndHangUp(const std::string& key, Peer& from, std::string_view bytes) {
        from.Send(bytes);
        from.HangUp();
        ASSERT_TRUE(WaitUntil([&] { return !GameSocket::IsConnect(key); }));
    }

    Peer peer;
    std::vector<std::string> journal;
};

TEST_F(GameSockets, HandsOverMessagesThenStatusToTheNewestListenerFirst) {
    Peer mail;
    Open("z", peer);
    Open("a", mail);
    Frames(1);

    Listener newest("newest", journal), picky("picky", journal), older("older", journal);
    GameSocket::RegistListener(&newest);
    newest.react = [](const std::string& what) { return what == "mine"; };
    picky.accepted = "a";
    SendAndHangUp("a", mail, Frame("letter"));
    SendAndHangUp("z", peer, Frame("mine") + Frame("any"));
    Frames(1);

    EXPECT_THAT(journal, ElementsAreArray({"newest z mine", "newest z any", "older z any", "newest z socketNotLink 812",
                                           "older z socketNotLink 812", "newest a letter", "older a letter",
                                           "picky a letter", "newest a socketNotLink 812", "older a socketNotLink 812",
                                           "picky a socketNotLink 812"}));
    EXPECT_EQ(picky.lastInfo, "异常关闭:Receive empty");
}

TEST_F(GameSockets, ListenersMayChangeSocketsAndListenersDuringThePump) {
    Peer second, third;
    Open("first", peer);
    Open("second", second);
    Open("third", third);
    Frames(1);

    auto doomed = std::make_unique<Listener>("doomed", journal);
    Listener listener("L", journal);
    listener.react = [&](const std::string& what) {
        if (what != "close") return false;
        doomed.reset();
        GameSocket::CloseSocket("first");
        GameSocket::CloseSocket("second");
        GameSocket::CreateSock("fourth", 0, 0, {}, 0);
        return false;
    };
    SendAndHangUp("first", peer, Frame("close") + Frame("unheard"));
    SendAndHangUp("second", second, Frame("unheard"));
    SendAndHangUp("third", third, Frame("heard"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("L first close", "L third heard", "L third socketNotLink 812"));
}

TEST_F(GameSockets, AThrowingListenerLosesOnlyItsMessage) {
    Open("s", peer);
    Frames(1);
    Listener listener("L", journal);
    listener.react = [](const std::string& what) { return what == "bad" ? throw std::runtime_error("oops") : true; };
    SendAndHangUp("s", peer, Frame("bad") + Frame("next"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("L s bad"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("L s bad", "L s next", "L s socketNotLink 812"));
    log.Clear();
}

TEST_F(GameSockets, AListenerMayReconnectAndCloseWhileDataArrives) {
    int rounds = 0;
    Listener listener("L", journal);
    listener.react = [&](const std::string& what) {
        if (what == "socketLinkSuccess 0") {
            peer.Send(Frame("again") + Frame(std::string(20'000, 'x')));
        } else if (what == "again" && ++rounds < 20) {
            GameSocket::Connect("s", kLoopback, peer.Port(), "", 0);
            peer.Accept();
        } else if (what == "again") {
            GameSocket::CleanAll();
        }
        return true;
    };
    Open("s", peer);
    const size_t threads = ThreadCount();
    ASSERT_TRUE(StepUntil([&] { return rounds == 20; }));
    EXPECT_THAT(journal, Each(Not(HasSubstr("socketNotLink"))));
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() < threads; }));
}

TEST_F(GameSockets, AConnectionsEndComesAfterItsLastMessage) {
    Listener listener("L", journal);
    Open("s", peer);
    Frames(1);
    // The last message and the end arrive while the status events of this frame are being handed over.
    listener.react = [&](const std::string& what) {
        if (what != "socketNormal 0") return true;
        SendAndHangUp("s", peer, Frame("last"));
        return true;
    };
    GameSocket::ResetProxy("s");
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("L s socketNormal 0", "L s socketLinkSuccess 0", "L s socketNormal 0", "L s last",
                                     "L s socketNotLink 812"));
}

TEST_F(GameSockets, CountsKeepAlivesInStepsOfFiveSeconds) {
    Frames(4, 1);  // without a socket the timer stands still
    Open("s", peer, 0, ToBytes("-replaced"));
    GameSocket::CreateSock("s", GameSocket::kMail, 12, ToBytes("-alive"), 'K');
    EXPECT_THAT(log.Errors(), ElementsAre("GameSocket:CreateSock error can not build more then one same socket:s"));

    Frames(14, 1);
    GameSocket::SendMsg("s", ToBytes("-14"), 'T');
    Frames(16, 1);
    GameSocket::CloseSocket("s");
    EXPECT_EQ(peer.ReceiveToEnd(), Frame("T14") + Frame("Kalive") + Frame("Kalive"));

    // The entry is dropped when it falls due without its socket, so a later socket of that name does not inherit it.
    GameSocket::CreateSock("other", 0, 0, {}, 0);
    Frames(15, 1);
    Open("s", peer);
    Frames(30, 1);
    GameSocket::DisConnect("s");
    EXPECT_EQ(peer.ReceiveToEnd(), "");
}

TEST_F(GameSockets, AKeepAliveShorterThanItsHeadDoesNotStarveThePump) {
    Listener listener("L", journal);
    Open("s", peer, 0, Bytes());
    Frames(1, 5);
    EXPECT_THAT(journal, ElementsAre("L s socketNormal 0", "L s socketLinkSuccess 0"));
    EXPECT_THAT(log.Errors(), SizeIs(1));
    log.Clear();
}

TEST_F(GameSockets, EachKindWritesItsHeadIntoTheCallersBytes) {
    const std::pair<int, std::string> kinds[] = {
        {0, "070000000000"}, {1, "07"}, {2, "0700"}, {3, "0700aa00"}, {9, "0700"}};
    for (const auto& [kind, start] : kinds) {
        GameSocket::CreateSock("s", kind, 0, {}, 0);
        GameSocket::SetDefaultSocketKey("s");
        GameSocket::Connect("s", kLoopback, peer.Port(), "", 0);
        Bytes message(24);
        GameSocket::SendMsgByte(message, 7);
        EXPECT_THAT(ToHex(message), StartsWith(start)) << kind;
        EXPECT_EQ(message[8], kind == 1 || kind == 3 ? 0 : 0xEF) << kind;
        message.resize(12);
        if (kind == 2) {
            EXPECT_ANY_THROW(GameSocket::SendMsgByte(message, 7));
        }
        GameSocket::CloseSocket("s");
        EXPECT_THAT(peer.Accept().ReceiveToEnd(), SizeIs(28));
    }

    Open("s", peer);
    GameSocket::SendMsg(ToBytes("closing the default socket forgot its name"), 1);
    GameSocket::DisConnect("s");
    EXPECT_EQ(peer.ReceiveToEnd(), "");
}

TEST_F(GameSockets, ReportsAFailedConnectThroughItsProxies) {
    Listener listener("L", journal);
    const uint16_t closed = FreePort();
    GameSocket::Connect("s", kLoopback, closed, "", 0);
    EXPECT_THAT(log.Errors(), ElementsAre("GameSocket:Connect failed not create the socket:s"));

    GameSocket::CreateSock("s", 0, 0, {}, 0);
    GameSocket::SetProxy("s", {kLoopback}, {closed}, "", 0);
    GameSocket::Connect("s", kLoopback, closed, "", 0);
    EXPECT_TRUE(GameSocket::IsProxy("s"));
    GameSocket::ResetProxy("s");
    EXPECT_FALSE(GameSocket::IsProxy("s"));
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("L s socketNormal 0", "L s socketProxy 0", "L s socketNotLink 805", "L s socketNormal 0"));
}

TEST_F(GameSockets, DestroyingTheComponentCleansUpAndAllowsANewOne) {
    const Listener forgotten("forgotten", journal);
    Open("s", peer);
    GameSocket::Init();
    ASSERT_THAT(world.FindAll<GameSocket>(), SizeIs(1));
    EXPECT_TRUE(SceneObject::Find("GameSocket")->IsKeptAcrossScenes());
    DestroyImmediate(SceneObject::Find("GameSocket"));
    EXPECT_EQ(peer.ReceiveToEnd(), "");

    GameSocket::Init();
    const Listener listener("L", journal);
    Open("s", peer);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("L s socketNormal 0", "L s socketLinkSuccess 0"));
}

}  // namespace
}  // namespace vokri::test
