#include <fmt/core.h>

#include <array>
#include <set>

#include "apps/devserver/HttpServer.h"
#include "network/http/HTTPDPlus.h"
#include "network/http/HttpCodecs.h"
#include "network/http/HttpDispatcher.h"
#include "network/http/QoHttpRequest.h"
#include "network/socket/MsgPacks.h"
#include "platform/base/Clock.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/Digest.h"
#include "tests/support/Process.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;
using devserver::HttpServer;
using Request = HttpServer::Request;
using Reply = HttpServer::Reply;

const std::string kSalt = "saltforthesetest";
const std::string kDnsKey = "test-key";

/// The server's path says how to answer: "/status/404", "/say/text", "/stall" in the body, or "/hold" before the head.
class HttpWorld : public WorldTest {
protected:
    Reply Answer(const Request& request) {
        const std::vector<std::string> path = Split(request.path, '/');
        if (path[1] == "status") return {.status = std::stoi(path[2])};
        if (path[1] == "say") return {.body = path[2]};
        if (path[1] == "stall") return {.body = "12345", .holdAfter = 2};
        if (path[1] == "hold") server.Hold();
        return {.body = "00"};
    }

    HttpResultCallback Note() {
        return [this](int result, const Bytes& data) {
            results.push_back(fmt::format("{} {}", result, AsText(data)));
            frames.insert(Time::FrameCount());
        };
    }

    bool AwaitResults(size_t count) {
        return StepUntil([&] { return results.size() >= count; });
    }

    std::vector<std::string> results;
    std::set<int64_t> frames;
    HttpServer server{[this](const Request& request) { return Answer(request); }};
};

class RequestQueue : public HttpWorld {
protected:
    RequestQueue() { queue->SetUseDplus(false); }

    Ref<QoHttpRequest> queue = Make<QoHttpRequest>();
};

TEST_F(RequestQueue, GivesEachOutcomeItsCodeAndGoesOn) {
    for (const char* path : {"/say/body", "/status/200", "/status/204", "/status/404"})
        queue->Get(server.Url(path), Note());
    queue->Get(fmt::format("http://127.0.0.1:{}/", FreePort()), Note());
    queue->Get(server.Url("/say/unheard"), nullptr);
    for (const bool dns : {false, true}) {
        queue->SetUseDplus(dns);
        queue->Get("not a URL", Note());
        queue->Get("ftp://127.0.0.1/", Note());
    }
    ASSERT_TRUE(AwaitResults(9));
    EXPECT_THAT(results,
                ElementsAre("0 body", "0 ", "-1 StatusCodeNoContent", MatchesRegex("7 .*404.*"), StartsWith("2 "),
                            StartsWith("16 "), StartsWith("16 "), StartsWith("16 "), StartsWith("16 ")));
}

TEST_F(RequestQueue, AServerThatHangsUpGivesNoResponse) {
    TcpListener listener;
    queue->Get(fmt::format("http://127.0.0.1:{}/", listener.Port()), Note());
    Frames(1);
    std::array<uint8_t, 4096> request;
    listener.Accept(30'000).value().Receive(request, 30'000);
    ASSERT_TRUE(AwaitResults(1));
    EXPECT_THAT(results, ElementsAre("406 无法连接网络"));
}

TEST_F(RequestQueue, AStalledReplyTimesOutAndFreesTheOnlySlot) {
    queue->SetTimeOut(0);
    queue->SetMaxThreadNum(0);
    queue->Get(server.Url("/stall"), Note());
    queue->Get(server.Url("/hold"), Note());
    queue->Get("not a URL", Note());
    ASSERT_TRUE(AwaitResults(3));
    EXPECT_THAT(results, ElementsAre(StartsWith("14 "), StartsWith("14 "), StartsWith("16 ")));
}

TEST_F(RequestQueue, RunsUpToTheLimitAndDeliversOneAFrame) {
    queue->SetTimeOut(10);
    queue->SetMaxThreadNum(30);
    for (int i = 0; i < 12; ++i) queue->Get(server.Url("/hold"), Note());
    for (size_t started = 1; started <= 10; ++started) {
        Frames(1);
        ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == started; }));
    }
    Frames(20);
    EXPECT_THAT(server.Requests(), SizeIs(10));

    server.Release();
    ASSERT_TRUE(AwaitResults(12));
    EXPECT_THAT(frames, SizeIs(12));
}

TEST_F(RequestQueue, PostsFieldsInOrderAndUnescaped) {
    queue->Post(server.Url("/"), {{"z", "a b&中"}, {"a", ""}}, Note());
    ASSERT_TRUE(AwaitResults(1));
    const Request request = server.Requests().at(0);
    EXPECT_EQ(request.body, "z=a b&中&a=");
    EXPECT_EQ(request.Header("content-type"), "application/x-www-form-urlencoded;charset=utf-8");
}

TEST_F(RequestQueue, MayBeDestroyedByACallbackWithRequestsUnderWay) {
    queue->SetMaxThreadNum(2);
    queue->Get(server.Url("/hold"), Note());
    queue->Get(server.Url("/"), [&](int, const Bytes&) { DestroyImmediate(queue); });
    ASSERT_TRUE(StepUntil([&] { return !queue; }));
    server.Release();
    Frames(5);
    EXPECT_THAT(results, IsEmpty());
}

class LobbyChannel : public HttpWorld {
protected:
    LobbyChannel() { Start(nullptr); }

    void Start(std::unique_ptr<ILogicDataPack> head) {
        Settings::Set(HttpAesDecDefault::kSaltSetting, kSalt);
        lobby->Init("lobby", std::make_unique<HttpAesDecDefault>(0x10105), std::make_unique<HttpDataPackDefault>(),
                    std::move(head), nullptr, [this](int result, int type, const Bytes& data) {
                        results.push_back(fmt::format("{} {} {}", result, type, AsText(data)));
                    });
    }

    int Send(const std::string& path, int type, const std::string& hex = "02000000") {
        lobby->SetUrl(server.Url(path));
        return lobby->SendMsg(*FromHex(hex), type);
    }

    static std::string SignedBody(const std::string& hex) {
        const std::string digest = ToHex(Md5(*FromHex(hex + ToHex(AsBytes(kSalt)))), HexCase::Upper);
        return "v=" + hex + ToHex(AsBytes(digest), HexCase::Upper);
    }

    Ref<HttpDispatcher> lobby = Make<HttpDispatcher>();
};

TEST_F(LobbyChannel, PostsTheSignedMessageWithTheGameId) {
    EXPECT_EQ(Send("/a?b/Req.do?v=", 2, "02000000ab"), 37);
    EXPECT_EQ(Send("/", 2, "02000100"), 36);
    EXPECT_EQ(log.Count("GetHttpMD5Packet:　msg game_id error."), 1);
    Start(std::make_unique<GameUdpMsgPack>());
    Send("/", 9);
    ASSERT_TRUE(AwaitResults(3));

    const std::vector<Request> seen = server.Requests();
    EXPECT_EQ(seen[0].target, "/ab/Req.do");
    EXPECT_EQ(seen[0].body, SignedBody("02000501AB"));
    EXPECT_EQ(seen[1].body, SignedBody("02000100"));
    EXPECT_EQ(seen[2].body, SignedBody("09000501"));
    EXPECT_EQ(log.Count(kSalt), 0);

    Bytes message{2, 0, 0, 0};
    EXPECT_THAT(ToHex(*HttpAesDecDefault(0).Encrypt(message)), StartsWith("02000000"));
}

TEST_F(LobbyChannel, DeliversOnlyHexadecimalRepliesAsSuccess) {
    int type = 0;
    for (const char* path : {"/say/4f6B", "/say/%20%0D%0A4F4B%0A", "/say/", "/say/%0A", "/say/<html>", "/status/500"})
        Send(path, ++type);
    ASSERT_TRUE(AwaitResults(6));
    EXPECT_THAT(results, ElementsAre("0 1 Ok", "0 2 OK", "801 3 非法数据", "801 4 非法数据", "801 5 非法数据",
                                     StartsWith("7 6 ")));
}

TEST_F(LobbyChannel, ARefusedMessageIsNeitherSentNorAnswered) {
    struct Empty {
        static void Describe(RecordType<Empty>&) {}
    };
    EXPECT_EQ(Send("/", 1, "010000"), 0);
    EXPECT_EQ(lobby->SendMsg(nullptr, 2), 0);
    EXPECT_EQ(lobby->SendMsg(Empty(), 3), 0);
    EXPECT_EQ(log.Count("byteMsg is null"), 1);
    Send("/say/41", 4);
    ASSERT_TRUE(AwaitResults(1));
    EXPECT_THAT(results, ElementsAre("0 4 A"));
    EXPECT_THAT(server.Requests(), SizeIs(1));
}

TEST_F(LobbyChannel, RepliesOutOfOrderKeepTheirRequestsTypes) {
    lobby->SetTimeOut(10);
    lobby->GetComponent<QoHttpRequest>()->SetMaxThreadNum(2);
    Send("/hold", 3);
    Send("/say/41", 18);
    ASSERT_TRUE(AwaitResults(1));
    server.Release();
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_THAT(results, ElementsAre("0 18 A", StartsWith("0 3 ")));
}

TEST(HttpDataPackDefault, UnpacksAnyTextByRepeatingEarlierDigits) {
    EXPECT_THAT(HttpDataPackDefault().unPack("x1aB中3c?f"), ElementsAre(0x01, 0xAB, 0xA3, 0xC3));
}

/// The service answers with `answer`.
class HttpDns : public HttpWorld {
protected:
    HttpDns() {
        Settings::Set(HTTPDPlus::kEndpointSetting, service.Url());
        Settings::Set(HTTPDPlus::kKeySetting, kDnsKey);
        Settings::Set(HTTPDPlus::kAccountSetting, "12345");
        Clock::Set(1'700'000'000'000);
    }

    static std::string Encrypted(std::string_view text) { return HTTPDPlus::DesEcbPKCS7Encrypt(kDnsKey, text); }

    void SetAnswer(std::string text) {
        const std::lock_guard lock(mutex);
        answer = std::move(text);
    }

    /// "address URL host"
    std::string Resolve(const std::string& url) {
        results.clear();
        dns->GetDPlusIPArr(url, [this](const std::string& address, const std::string& newUrl, const std::string& host) {
            results.push_back(Join({address, newUrl, host}, " "));
        });
        return AwaitResults(1) ? results[0] : "no answer";
    }

    std::mutex mutex;
    std::string answer;
    HttpServer service{[this](const Request&) {
        const std::lock_guard lock(mutex);
        return Reply{.body = answer};
    }};
    Ref<HTTPDPlus> dns = HTTPDPlus::GetInstance();
};

TEST_F(HttpDns, QueriesOnceAndPicksAmongTheAddressesForAnHour) {
    SetAnswer(ToUpper(Encrypted("10.0.0.11;1.2.3.4;evil.test/x?;10.0.0.12;2001:db8::1")) + "\n");
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i) picked.insert(Resolve("http://cdn.test/a"));
    EXPECT_THAT(picked,
                ElementsAre("10.0.0.11 http://10.0.0.11:80/a cdn.test", "10.0.0.12 http://10.0.0.12:80/a cdn.test",
                            "2001:db8::1 http://[2001:db8::1]:80/a cdn.test"));
    EXPECT_EQ(service.Requests().at(0).target, "/d?dn=c88a44b3ded0470c37f5ac03f0688718&id=12345");

    Clock::Set(1'700'003'600'000);
    Resolve("http://cdn.test/a");
    EXPECT_THAT(service.Requests(), SizeIs(1));
    Clock::Set(1'700'003'601'000);
    SetAnswer(Encrypted("10.0.0.99"));
    EXPECT_THAT(Resolve("http://cdn.test/a"), StartsWith("10.0.0.99 "));
}

TEST_F(HttpDns, RewritesOnlyTheUrlsOwnHostAndPort) {
    dns->AddHosts("h.test", "10.0.0.11");
    EXPECT_EQ(Resolve("http://h.test:80/h.test?u=h.test"), "10.0.0.11 http://10.0.0.11:80/h.test?u=h.test h.test");
    EXPECT_EQ(Resolve("https://H.test"), "10.0.0.11 https://10.0.0.11:443 h.test");
    EXPECT_EQ(Resolve("http://h.test:81/h.test:81"), "10.0.0.11 http://10.0.0.11:81/h.test:81 h.test");
    EXPECT_THROW(Resolve("h.test/a"), FormatError);

    struct ToIPv6 : IGetIpType {
        void GetIPType(const std::string& ip, const std::string&, std::string& mapped, AddressFamily& family) override {
            mapped = "64:ff9b::" + ip;
            family = AddressFamily::IPv6;
        }
    };
    dns->SetGetIpType(std::make_shared<ToIPv6>());
    EXPECT_EQ(Resolve("http://h.test/"), "10.0.0.11 http://[64:ff9b::10.0.0.11]:80/ h.test");
}

TEST_F(HttpDns, EveryFailureLeavesTheUrlAloneAndIsCached) {
    int hosts = 0;
    const auto expectFailure = [&] {
        const std::string host = fmt::format("h{}.test", ++hosts);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Resolve("http://" + host + "/"), fmt::format(" http://{0}/ {0}", host));
    };
    for (const std::string& reply : {std::string("abc"), std::string("<html>no</html>"), std::string(16, '0'),
                                     Encrypted("1.2.3.4"), Encrypted(std::string(3000, ';') + "10.0.0.11")}) {
        SetAnswer(reply);
        expectFailure();
    }
    EXPECT_THAT(service.Requests(), SizeIs(hosts));
    EXPECT_EQ(log.Count("res:"), 2);
    EXPECT_EQ(log.Count("GetDPlusIPArrInner error:the reply is longer than 4096 bytes"), 1);

    Settings::Set(HTTPDPlus::kEndpointSetting, fmt::format("http://127.0.0.1:{}", FreePort()));
    expectFailure();
    EXPECT_EQ(log.Count("GetDPlusIPArrInner error:"), 2);

    const int64_t frame = Time::FrameCount();
    Settings::Set(HTTPDPlus::kKeySetting, kDnsKey + "-too-long");
    expectFailure();
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("DesEcbPKCS7Encrypt")));
    Settings::Set(HTTPDPlus::kEndpointSetting, "");
    expectFailure();
    EXPECT_EQ(Time::FrameCount(), frame) << "without a query the answer comes at once";
    for (const char* secret : {kDnsKey.c_str(), "12345", "127.0.0.1"}) EXPECT_EQ(log.Count(secret), 0) << secret;
}

TEST_F(HttpDns, SendsRequestsToTheAddressUnderTheHostName) {
    SetAnswer(Encrypted("127.0.0.1"));
    const std::string url = fmt::format("http://lobby.test:{}/say/hello", server.Port());
    const Ref<QoHttpRequest> gone = Make<QoHttpRequest>();
    gone->Get(url, Note());
    DestroyImmediate(gone);
    Make<QoHttpRequest>()->Get(url, Note());

    ASSERT_TRUE(StepUntil([&] { return !results.empty() && log.Count("dplus AddHosts<lobby.test,127.0.0.1>") == 2; }));
    EXPECT_THAT(results, ElementsAre("0 hello"));
    EXPECT_EQ(server.Requests().at(0).Header("host"), "lobby.test");
}

TEST_F(HttpDns, CountsLocalSecondsFromEightOClock) {
    Clock::SetUtcOffset(9 * 3600);
    Clock::Set(10'600);
    EXPECT_EQ(HTTPDPlus::GetTimeStamp(), 3611);
}

}  // namespace
}  // namespace vokri::test
