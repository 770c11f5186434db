#include "network/socket/SocketDispatcher.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <netinet/in.h>
#include <unistd.h>

#include <thread>

#include "network/socket/DataPackDefault.h"
#include "network/socket/MsgPacks.h"
#include "platform/base/Errors.h"
#include "tests/network/socket/Peer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Process.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

const std::string kEstablished = "HTTP/1.0 200 Connection established\r\n\r\n";

struct Note {
    uint8_t type = 0;
    std::vector<uint8_t> text;

    static void Describe(RecordType<Note>& type) {
        type.Field("type", &Note::type).Field("text", &Note::text, MyAttribute(2));
    }
};

/// Notes the order in which candidates are tried.
struct RecordingMapper : GameGetIpType {
    void GetIPType(const std::string& ip, const std::string& port, std::string& mapped,
                   AddressFamily& family) override {
        tried.push_back(ip);
        GameGetIpType::GetIPType(ip, port, mapped, family);
    }

    std::vector<std::string> tried;
};

/// The dispatcher has the one-byte head, so a message's first character is its type.
class SocketDispatching : public Test {
protected:
    /// "kind text", or "kind code text".
    std::string NextStatus() {
        std::optional<SocketStatusInfo> status;
        if (!WaitUntil([&] { return (status = socket.GetSocketStatus()).has_value(); })) return "no status";
        if (const auto* detail = std::get_if<SocketDetailInfo>(&status->m_content))
            return fmt::format("{} {} {}", status->m_strMsgType, detail->iErroCode, detail->errorContent);
        return status->m_strMsgType + " " + std::get<std::string>(status->m_content);
    }

    std::string NextMessage() {
        std::optional<Decompression> message;
        if (!WaitUntil([&] { return (message = socket.GetMsg()).has_value(); })) return "no message";
        EXPECT_EQ(message->iMsgType, message->pMsg.at(0));
        return std::string(AsText(message->pMsg).substr(0, message->iLen));
    }

    void ConnectDirectly() {
        socket.ChangeConnect(kLoopback, peer.Port(), "", 0);
        peer.Accept();
        EXPECT_THAT(NextStatus(), StartsWith("socketNormal"));
        EXPECT_EQ(NextStatus(), "socketLinkSuccess " + peer.Endpoint());
    }

    /// The peer plays the proxy, and has read the request when this returns.
    void ConnectToProxy() {
        socket.SetUseProxyFirst(true);
        socket.SetProxyServerInfo({kLoopback}, {peer.Port()}, "", 0);
        socket.ChangeConnect(kLoopback, closedPort, "localhost", 7000);
        const std::string request = "CONNECT 127.0.0.1:7000 HTTP/1.1\r\n\r\n";
        EXPECT_EQ(peer.Accept().Receive(request.size()), request);
        EXPECT_THAT(NextStatus(), StartsWith("socketNormal"));
        EXPECT_EQ(NextStatus(), "socketProxy " + peer.Endpoint());
    }

    int Send(std::string_view text) {
        Bytes message = ToBytes(text);
        return socket.SendMsgByte(message, text[0]);
    }

    LogCapture log;
    Peer peer;
    uint16_t closedPort = FreePort();
    std::shared_ptr<RecordingMapper> mapper = std::make_shared<RecordingMapper>();
    SocketDispatcher socket{"test", std::make_unique<AesDecNo>(), std::make_unique<DataPackDefault>(),
                            std::make_unique<GameUdpMsgPack>(), mapper};
};

TEST_F(SocketDispatching, SendsAndReceivesFramesUntilClosed) {
    EXPECT_EQ(Send("early"), -1);
    socket.ChangeConnect("localhost", peer.Port(), "", 0);
    EXPECT_EQ(NextStatus(), "socketNormal :0");
    EXPECT_EQ(NextStatus(), fmt::format("socketLinkSuccess localhost:{}", peer.Port()));

    const std::string large(32763, 'L');
    peer.Accept().Send(Frame("one") + Frame(large) + Frame("two"));
    for (const std::string& expected : {std::string("one"), large, std::string("two")})
        EXPECT_EQ(NextMessage(), expected);

    const Note note{'?', {'a', 'b'}};
    const Note faulty{'?', {'a'}};
    EXPECT_EQ(socket.SendMsg(note, 'R'), 7);
    EXPECT_EQ(socket.SendMsg({note, note}, 'L', "ignored", 1, 2), 10);
    EXPECT_EQ(socket.SendMsg(faulty, 'R'), -1);
    EXPECT_EQ(socket.SendMsg({note, faulty}, 'L'), -1);
    EXPECT_EQ(socket.SendMsg(std::vector<RecordView>(), 'L'), -1);
    EXPECT_THROW(socket.SendMsgByte({}, 1), FormatError);

    socket.Close();
    EXPECT_EQ(peer.ReceiveToEnd(), Frame("Rab") + Frame("Lab?ab"));
    EXPECT_EQ(Send("late"), -1);
    EXPECT_FALSE(socket.GetSocketStatus());
}

TEST_F(SocketDispatching, EveryMisbehavingPeerGivesOneEventAndLeaksNothing) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { peer.Send("garbage"); }, "813 异常关闭:"},
        {[&] {
             peer.Send({"\3\1\0\3", 4});
         },
         "813 异常关闭:"},
        {[&] { peer.Send(Frame("")); }, "813 异常关闭:"},
        {[&] { peer.Send(Frame("half").substr(0, 6)), peer.HangUp(); }, "812 异常关闭:Receive empty"},
        {[&] { peer.HangUp(); }, "812 异常关闭:Receive empty"},
        {[&] { peer.Reset(); }, "10054 异常关闭:"}};

    std::optional<std::pair<size_t, size_t>> resources;
    for (const auto& [misbehave, expected] : cases) {
        ConnectDirectly();
        peer.Send(Frame("fine"));
        EXPECT_EQ(NextMessage(), "fine") << "the last connection must not spoil this one";
        misbehave();
        EXPECT_THAT(NextStatus(), StartsWith("socketNotLink " + expected));
        EXPECT_FALSE(socket.IsConnect());
        EXPECT_EQ(Send("x"), -1);
        EXPECT_FALSE(socket.GetSocketStatus() || socket.GetMsg());

        peer.Reset();
        if (!resources) resources = {ThreadCount(), DescriptorCount()};
        EXPECT_TRUE(
            WaitUntil([&] { return ThreadCount() <= resources->first && DescriptorCount() <= resources->second; }));
    }
}

TEST_F(SocketDispatching, DeliversWhatCameBeforeAnUnreadableHead) {
    ConnectDirectly();
    peer.Send(Frame("before") + Frame("") + Frame("after"));
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 813"));
    EXPECT_EQ(NextMessage(), "before");
    EXPECT_FALSE(socket.GetMsg());
}

TEST_F(SocketDispatching, AFailedSendBreaksTheConnection) {
    Bytes oversize(32764);
    ConnectDirectly();
    EXPECT_EQ(socket.SendMsgByte(oversize, 1), -3);
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 810 异常关闭:"));

    ConnectDirectly();
    EXPECT_EQ(socket.SendMsg(std::vector<RecordView>{oversize}, 1), -3);
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 811"));

    socket.timeouts.send = 50;
    ConnectDirectly();
    while (Send(std::string(32763, 'x')) > 0) continue;  // the peer never reads
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 10060"));
    EXPECT_FALSE(socket.IsConnect() || socket.GetSocketStatus());
}

TEST_F(SocketDispatching, AReconnectDropsStatusEventsButKeepsMessages) {
    socket.ChangeConnect(kLoopback, peer.Port(), "", 0);
    peer.Accept().Send(Frame("kept") + Frame("half").substr(0, 5));
    peer.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return !socket.IsConnect(); }));

    socket.ChangeConnect(kLoopback, peer.Port(), "", 0);
    peer.Accept().Send(Frame("new"));
    EXPECT_EQ(NextStatus(), "socketNormal " + peer.Endpoint());
    EXPECT_EQ(NextStatus(), "socketLinkSuccess " + peer.Endpoint());
    EXPECT_EQ(NextMessage(), "kept");
    EXPECT_EQ(NextMessage(), "new");
}

TEST_F(SocketDispatching, ADirectConnectIsOneAttempt) {
    socket.SetProxyServerInfo({kLoopback}, {peer.Port()}, kLoopback, 1);
    EXPECT_FALSE(socket.Connect(kLoopback, closedPort));
    EXPECT_FALSE(socket.Connect(kLoopback, peer.Port() + 65536u));
    EXPECT_FALSE(socket.GetSocketStatus());
    EXPECT_TRUE(socket.Connect(kLoopback, peer.Port()));
    EXPECT_TRUE(socket.Connect(kLoopback, closedPort)) << "already connected";
    EXPECT_THAT(mapper->tried, SizeIs(3));
}

TEST_F(SocketDispatching, GivesUpOnAServerThatNeverAccepts) {
    // With a backlog of one taken, the system leaves further attempts unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(closedPort), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    const TcpSocket first(kLoopback, closedPort, 30'000);

    const size_t descriptors = DescriptorCount();
    socket.timeouts.connect = 50;
    socket.ChangeConnect(kLoopback, closedPort, "", 0);
    EXPECT_EQ(NextStatus(), "socketNormal :0");
    EXPECT_EQ(NextStatus(), "socketNotLink 805 代理模式:False连接失败:0");
    EXPECT_EQ(DescriptorCount(), descriptors) << "an attempt left open could still complete";
    close(listener);
}

TEST_F(SocketDispatching, WalksTheCandidatesInEitherOrder) {
    socket.pickFirstProxy = [](int count) { return count - 2; };
    socket.SetProxyServerInfo({"127.0.1.0", "127.0.1.1", "127.0.1.2"}, {closedPort, closedPort, closedPort}, "", 0);
    socket.SetProxyServerInfo({"127.0.9.9"}, {}, "", 0);
    EXPECT_THAT(log.Errors(), SizeIs(1));

    for (const bool proxyFirst : {false, true}) {
        socket.SetUseProxyFirst(proxyFirst);
        socket.ChangeConnect(kLoopback, closedPort, kLoopback, 1);
        EXPECT_THAT(NextStatus(), StartsWith("socketNormal"));
        EXPECT_EQ(NextStatus(), fmt::format("socketProxy 127.0.1.1:{}", closedPort));
        EXPECT_EQ(NextStatus(), fmt::format("socketNotLink 805 代理模式:True连接失败127.0.1.0:{}", closedPort));
    }
    EXPECT_THAT(mapper->tried, ElementsAre(kLoopback, "127.0.1.1", "127.0.1.2", "127.0.1.0",  //
                                           "127.0.1.1", "127.0.1.2", "127.0.1.0", kLoopback));
}

TEST_F(SocketDispatching, ATunnelRequestThatCannotBeMadeIsAFailedCandidate) {
    Peer proxy;
    socket.SetUseProxyFirst(true);
    socket.SetProxyServerInfo({kLoopback}, {proxy.Port()}, "", 0);
    socket.ChangeConnect(kLoopback, peer.Port(), "", 0);  // no earlier attempt, so no tunnel target
    EXPECT_EQ(proxy.Accept().ReceiveToEnd(), "");
    EXPECT_TRUE(socket.IsProxy());
    Send("direct");
    EXPECT_EQ(peer.Accept().Receive(10), Frame("direct"));

    socket.ChangeConnect(kLoopback, closedPort, "", 0);  // now the target is the previous attempt's address
    socket.Close();
    EXPECT_EQ(proxy.Accept().ReceiveToEnd(), "CONNECT " + peer.Endpoint() + " HTTP/1.1\r\n\r\n");
}

TEST_F(SocketDispatching, CollectsTheProxysAnswerAndFramesWhatFollows) {
    ConnectToProxy();
    // The answer is longer than one read.
    peer.Send("HTTP/1.0 200 Connection established\r\nVia: " + std::string(6000, 'x') + "\r\n\r\n" + Frame("first"));
    EXPECT_EQ(NextStatus(), "socketLinkSuccess " + peer.Endpoint() + ",代理模式:True");
    EXPECT_EQ(NextMessage(), "first");
}

TEST_F(SocketDispatching, AnUnconfirmedTunnelIsReportedOnceAndClosed) {
    const std::function<void()> answers[] = {[&] { peer.Send("HTTP/1.0 403 Forbidden\r\n\r\n" + kEstablished); },
                                             [&] { peer.Send("HTTP/1.1 200 Connection established\r\n\r\n"); },
                                             [&] { peer.Send("HTTP/1.0 502"), peer.HangUp(); },
                                             [&] { peer.Send(std::string(20'000, 'x')); }};
    const auto expectRefusal = [&] {
        EXPECT_EQ(NextStatus(), "socketNotLink 806 代理连接目标失败,信息:" + peer.Endpoint());
        EXPECT_EQ(Send("x"), -1);
        EXPECT_FALSE(socket.IsConnect() || socket.GetSocketStatus());
    };
    socket.timeouts.tunnel = 1'000'000;
    for (const auto& answer : answers) {
        ConnectToProxy();
        answer();
        expectRefusal();
    }

    ConnectToProxy();
    peer.HangUp();
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 812"));

    socket.timeouts.tunnel = 50;
    ConnectToProxy();
    expectRefusal();
}

TEST_F(SocketDispatching, TunnelsThroughARealProxy) {
    const TempFolder folder;
    const uint16_t port = FreePort();
    const ChildProcess proxy(
        {"tinyproxy", "-d", "-c",
         folder.Write("proxy.conf", fmt::format("Port {}\nListen 127.0.0.1\nTimeout 60\n", port))});
    ASSERT_TRUE(WaitForPort(port)) << proxy.Output();

    socket.SetProxyServerInfo({kLoopback}, {port}, "", 0);
    socket.ChangeConnect("127.0.1.1", closedPort, kLoopback, peer.Port());
    peer.Accept().Send(Frame("welcome"));
    EXPECT_EQ(NextStatus(), "socketNormal :0");
    EXPECT_EQ(NextStatus(), fmt::format("socketProxy 127.0.0.1:{}", port));
    ASSERT_EQ(NextStatus(), fmt::format("socketLinkSuccess 127.0.0.1:{},代理模式:True", port)) << proxy.Output();
    EXPECT_EQ(NextMessage(), "welcome");
    Send("thanks");
    EXPECT_EQ(peer.Receive(10), Frame("thanks"));
}

/// Sends numbered messages as fast as the connection takes them, until they are all sent or the connection ends, and
/// tells how far it got.
class Flood {
public:
    static constexpr size_t kMessageSize = 1000;

    Flood(Peer& to, int count)
        : m_sender([&to, count, this] {
              std::string block;
              for (int i = 0; i < count; ++i) {
                  block += Frame(Numbered(i));
                  if (block.size() < 64 * 1024 && i + 1 < count) continue;
                  try {
                      to.Send(block);
                  } catch (const SocketError&) {
                      return;
                  }
                  m_sent += block.size();
                  block.clear();
              }
          }) {}

    static std::string Numbered(int i) {
        std::string message = fmt::format("F{:08}", i);
        return message.append(kMessageSize - message.size(), '.');
    }

    /// Once at least so many bytes are sent and no more have been taken for a while.
    void AwaitStall(size_t atLeast = 0) {
        size_t last = 0;
        auto since = std::chrono::steady_clock::now();
        EXPECT_TRUE(WaitUntil([&] {
            if (m_sent != last) last = m_sent, since = std::chrono::steady_clock::now();
            return last >= atLeast && std::chrono::steady_clock::now() - since > std::chrono::milliseconds(300);
        })) << "sent only "
            << last;
    }

    void Finish() { m_sender.join(); }

private:
    std::atomic<size_t> m_sent = 0;
    std::thread m_sender;
};

size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

TEST_F(SocketDispatching, AHeldSocketStopsReadingAtItsBoundAndLosesNothing) {
    constexpr int kCount = 64 * 1024;  // 64 MB, far more than the bound and the system's buffers together
    socket.LockMsg();
    ConnectDirectly();
    const size_t heapBefore = HeapInUse();
    Flood flood(peer, kCount);
    flood.AwaitStall(MessageQueue::kByteLimit);
    EXPECT_LT(HeapInUse(), heapBefore + 4 * MessageQueue::kByteLimit);
    EXPECT_FALSE(socket.GetMsg());

    socket.UnlockMsg();
    int taken = 0;
    for (; taken < kCount; ++taken) {
        const std::string expected = Flood::Numbered(taken);
        if (NextMessage() != expected) break;
    }
    EXPECT_EQ(taken, kCount);
    peer.HangUp();  // which also ends the flood if something was lost
    flood.Finish();
    EXPECT_THAT(NextStatus(), StartsWith("socketNotLink 812"));
    EXPECT_FALSE(socket.GetMsg());
}

TEST_F(SocketDispatching, AHeldSocketThatWaitsForRoomStillClosesAndReconnects) {
    Peer next;
    socket.LockMsg();
    ConnectDirectly();
    Flood flood(peer, 32 * 1024);
    flood.AwaitStall();
    socket.ChangeConnect(kLoopback, next.Port(), "", 0);
    next.Accept();
    Flood again(next, 32 * 1024);
    again.AwaitStall();
    socket.Close();
    flood.Finish();
    again.Finish();
}

}  // namespace
}  // namespace vokri::test
