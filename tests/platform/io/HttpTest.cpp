/*
 * Runs the HTTP client and the WebRequest layer on top of it against servers on the local machine.
 * Where exact bytes matter, the test thread plays the server on a raw listener while the client
 * runs in the background; elsewhere a scripted HttpServer, servers that flood or drip, nginx and
 * openssl take that part. Failures are expected as values in the response, except for what a sink
 * throws. Settings, certificate authorities and the package folder are shared state, set by the
 * tests that depend on them.
 */
#include "platform/io/Http.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <future>

#include "apps/devserver/HttpServer.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"
#include "platform/io/Tcp.h"
#include "platform/io/Url.h"
#include "platform/io/WebRequest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Nginx.h"
#include "tests/support/Process.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;
using devserver::HttpServer;
using Request = HttpServer::Request;
using Reply = HttpServer::Reply;

// A bound on how long a socket operation may wait, not a pause: a test that passes goes on as soon
// as the peer has acted.
constexpr int kPatienceMs = 30'000;

std::future<HttpResponse> SendInBackground(HttpRequest request, std::stop_token stop = {}) {
    // The request and the token are captured by copy because the caller's temporaries are gone
    // before the thread is done. The future waits for the thread in its destructor, so a request
    // that never ended would hang the test there.
    return std::async(std::launch::async, [=] { return Http::Send(request, stop); });
}

std::string UrlOf(const TcpListener& listener) {
    return fmt::format("http://127.0.0.1:{}/", listener.Port());
}

void Answer(TcpSocket& socket, std::string_view reply) {
    std::array<uint8_t, 4096> request;
    // The request is taken off the socket before the reply goes out, since closing a connection
    // with unread input can reset it and lose the reply.
    socket.Receive(request, kPatienceMs);
    socket.Send(AsBytes(reply));
}

/// What the client makes of a server that sends these bytes and hangs up.
HttpResponse ResponseTo(std::string_view reply, HttpMethod method = HttpMethod::Get) {
    TcpListener listener;
    // This thread has to accept and answer, so the blocking Send must run on another one.
    auto response = SendInBackground({.method = method, .url = UrlOf(listener)});
    TcpSocket socket = listener.Accept(kPatienceMs).value();
    Answer(socket, reply);
    // Hanging up marks the end of a body that has no announced length, and cuts short one whose
    // length was not reached.
    socket.Shutdown();
    return response.get();
}

TEST(Url, SplitsOffTheEndpointAndKeepsTheRest) {
    // Scheme and host are lowercased. The authority leaves out the user and the default port, but
    // the user survives a change of authority. The host name recurs in the path to show that only
    // the real one is exchanged, and the ".." stays as it is.
    const Url url = Url::Parse("HTTP://me@Example.test:80/a/../example.test?x=1#f").value();
    EXPECT_EQ(url.Authority(), "example.test");
    EXPECT_EQ(url.WithAuthority("1.2.3.4:80"), "http://me@1.2.3.4:80/a/../example.test?x=1#f");
    // Port 80 is the default of http only, so it has to stay in an https authority.
    EXPECT_EQ(Url::Parse("https://[::1]:80?q")->Authority(), "[::1]:80");
    EXPECT_EQ(Url::Parse("https://h")->port, 443);
    // 65536 is one more than the highest port, and the line break in the last text would start a
    // header line of its own in the request.
    for (const char* text : {"", "h/a", "ftp://h/", "file:///a", "http://", "http:///a", "http://h:65536/",
                             "http://a b/", "http://h/a\r\nX: y"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}

TEST(Http, SendsHeadRangeAndPostRequests) {
    const HttpServer server([](const Request& request) { return HttpServer::File(request, "0123456789"); });

    const HttpResponse head = Http::Send({.method = HttpMethod::Head, .url = server.Url("/a b/中")});
    EXPECT_EQ(head.contentLength, 10);
    EXPECT_THAT(head.body, IsEmpty());

    // Both ends of a range are inclusive. The content ends at byte 9, so asking for 4 to 10 gives
    // the six bytes 4 to 9.
    const HttpResponse part = Http::Send({.url = server.Url("/"), .range = HttpRange{4, 10}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.rangeStart, 4);
    EXPECT_EQ(AsText(part.body), "456789");

    // The start does not fit into 32 bits and must reach the header undamaged. A 416 is an answer
    // from the server, so it shows as a status and not as a failure.
    const HttpResponse beyond = Http::Send({.url = server.Url("/"), .range = HttpRange{5'000'000'000}});
    EXPECT_EQ(beyond.failure, HttpFailure::None);
    EXPECT_EQ(beyond.status, 416);

    // The explicit length keeps the zero byte and what follows it; as a C string the body would
    // end after "a".
    const std::string body("a\0b", 3);
    Http::Send({.method = HttpMethod::Post, .url = server.Url("/"), .contentType = "text/x", .body = body});

    const std::vector<Request> seen = server.Requests();
    ASSERT_THAT(seen, SizeIs(4));
    EXPECT_EQ(seen[0].target, "/a%20b/%E4%B8%AD");
    EXPECT_EQ(seen[1].Header("range"), "bytes=4-10");
    EXPECT_EQ(seen[2].Header("range"), "bytes=5000000000-");
    EXPECT_EQ(seen[3].Header("content-type"), "text/x");
    EXPECT_EQ(seen[3].body, body);
}

TEST(Http, TakesLengthsAndBodiesAsTheyAreSent) {
    EXPECT_EQ(ResponseTo("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\n", HttpMethod::Head).contentLength,
              5'000'000'000);

    // The interim 100 reply has to be skipped in favour of the one after it. The body is handed
    // over without decoding, whatever its encoding header says, and a length that was not
    // announced reads as -1.
    const HttpResponse response =
        ResponseTo("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 404 Not Found\r\nContent-Encoding: gzip\r\n\r\nraw");
    EXPECT_EQ(response.failure, HttpFailure::None);
    EXPECT_EQ(response.reason, "Not Found");
    EXPECT_EQ(response.contentLength, -1);
    EXPECT_EQ(AsText(response.body), "raw");
}

TEST(Http, NamesEachKindOfFailure) {
    // The connection may end before the head, within it, or in a body of which 4 out of 9
    // announced bytes came. Each counts as closed, whereas a reply that is not HTTP, or a redirect
    // to another scheme, is a violation.
    const std::pair<const char*, HttpFailure> replies[] = {
        {"", HttpFailure::ConnectionClosed},
        {"HTTP/1.1 200 OK\r\nContent-", HttpFailure::ConnectionClosed},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf", HttpFailure::ConnectionClosed},
        {"garbage\r\n\r\n", HttpFailure::ProtocolViolation},
        {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n",
         HttpFailure::ProtocolViolation}};
    for (const auto& [reply, failure] : replies) EXPECT_EQ(ResponseTo(reply).failure, failure) << reply;

    const HttpServer server([](const Request& request) {
        return request.path == "/loop" ? Reply{.status = 302, .headers = {{"Location", "/loop"}}}
                                       : Reply{.body = "12345"};
    });
    // The server redirects to itself for ever, so the client has to stop by a limit of its own.
    EXPECT_EQ(Http::Send({.url = server.Url("/loop")}).failure, HttpFailure::Protocol);
    EXPECT_EQ(Http::Send({.url = server.Url("/"), .maxBodySize = 4}).failure, HttpFailure::TooLarge);
    // The line break in the host would add a header of its own, so the request is refused before
    // it is sent.
    EXPECT_EQ(Http::Send({.url = server.Url("/"), .host = "h\r\nX: y"}).failure, HttpFailure::Other);
    EXPECT_EQ(Http::Send({.url = "file:///etc/passwd"}).failure, HttpFailure::Other);
    EXPECT_EQ(Http::Send({.url = fmt::format("http://127.0.0.1:{}/", FreePort())}).failure, HttpFailure::Connect);
}

TEST(Http, GivesUpOnABodyPastItsLimitWhetherAnnouncedOrNot) {
    // The three heads announce a length, leave the end to the closing of the connection, and open
    // a chunk of hexadecimal 40000, or 262,144 bytes. Only the first lets the client see the
    // excess from the head alone; in the others it has to count.
    for (const char* head :
         {"HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\n", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40000\r\n"}) {
        // Whether the body is collected or streamed.
        size_t streamed = 0;
        // The comma expression adds the size of the piece and then returns true, which asks for
        // more.
        const HttpSink sinks[] = {{}, {.onBody = [&](ByteView piece) { return streamed += piece.size(), true; }}};
        for (const HttpSink& sink : sinks) {
            const FloodServer server(head);
            const HttpResponse tooLarge = Http::Send({.url = server.Url(), .maxBodySize = 1000}, {}, sink);
            EXPECT_EQ(tooLarge.failure, HttpFailure::TooLarge) << head;
            EXPECT_THAT(tooLarge.error, HasSubstr("1000 bytes"));
            // The head had come in full before the limit struck, so the status is kept alongside
            // the failure.
            EXPECT_EQ(tooLarge.status, 200);
            // The client hung up at once, rather than reading on to the end.
            ASSERT_TRUE(WaitUntil([&] { return server.IsIdle(); }));
            // The server can run ahead of the client by whatever the socket buffers hold, so the
            // bound is a generous 64 MiB instead of the 1000 bytes of the limit.
            EXPECT_LT(server.MostSent(), size_t{64} << 20);
        }
        // The sink must not be handed more than the limit, even when a single piece crosses it.
        EXPECT_LE(streamed, 1000u);
    }
    // A head says how large the file is, without sending it.
    const HttpResponse head = ResponseTo("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\n", HttpMethod::Head);
    EXPECT_EQ(head.failure, HttpFailure::None);
    EXPECT_EQ(head.contentLength, 5'000'000'000);
}

TEST(Http, TimesOutOnSilenceAndStopsOnRequest) {
    // The listener does not accept, but the system completes the connection for it. What runs out
    // is therefore the time for the response, not the time to connect.
    const TcpListener silent;
    EXPECT_EQ(Http::Send({.url = UrlOf(silent), .responseTimeoutMs = 50}).failure, HttpFailure::Timeout);

    // Two of the five bytes are sent and the rest is held back, so the head arrives and the
    // silence falls within the body.
    const HttpServer server([](const Request&) { return Reply{.body = "12345", .holdAfter = 2}; });
    const HttpResponse stalled = Http::Send({.url = server.Url("/"), .readTimeoutMs = 50});
    EXPECT_EQ(stalled.failure, HttpFailure::Timeout);
    EXPECT_EQ(stalled.status, 200);

    std::stop_source stop;
    // The read timeout of about 17 minutes leaves the stop request as the only thing that can end
    // this soon.
    auto waiting = SendInBackground({.url = server.Url("/"), .readTimeoutMs = 1'000'000}, stop.get_token());
    // The stalled request was the first, so two mean that this one has reached the server.
    // Stopping earlier could cancel it before it was sent.
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 2; }));
    stop.request_stop();
    EXPECT_EQ(waiting.get().failure, HttpFailure::Cancelled);
}

// Each reply would take half an hour at this pace, though no silence in it is long enough to time out.
TEST(Http, EndsADrippedReplyAtItsTotalTimeOrBelowItsLowestRate) {
    const DripServer server("HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n");
    // Each request sets only one of the two bounds, so a timeout shows that this bound works by
    // itself.
    const HttpRequest bounds[] = {{.url = server.Url(), .totalTimeoutMs = 500},
                                  {.url = server.Url(), .lowestRate = 1000, .lowRateSeconds = 1}};
    for (const HttpRequest& request : bounds) {
        const HttpResponse response = Http::Send(request);
        EXPECT_EQ(response.failure, HttpFailure::Timeout) << request.totalTimeoutMs;
        EXPECT_EQ(response.status, 200);
    }

    // Every download gets the floor of the settings.
    Settings::Set("min_download_rate", "1000");
    Settings::Set("min_download_rate_seconds", "1");
    // The 20,000 announced bytes are well within the size limit, so only the rate can end this
    // download. WebRequest takes no rate as an argument and has to get it from the settings.
    const WebRequest download = WebRequest::GetBlocking(server.Url(), 100'000);
    EXPECT_TRUE(download.IsNetworkError());
    EXPECT_THAT(download.Error(), HasSubstr("Timeout"));
}

/// A certificate for 127.0.0.1 that the client trusts from now on.
std::string TrustedCertificate(const TempFolder& folder) {
    // Key and certificate go into the same file, which then serves nginx as its certificate and
    // the client as its authority, since the certificate is signed by itself. The address has to
    // be an alternative name because clients look for IP addresses there, and the key has no
    // passphrase, so nobody is asked for one.
    const std::string pem = folder / "loopback.pem";
    EXPECT_EQ(
        ChildProcess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                      "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", pem, "-out", pem})
            .Wait(),
        0);
    Http::SetCertificateAuthorities(pem);
    return pem;
}

TEST(Http, FollowsARequestThatStartsOnHttpsToHttpsOnlyAndSaysWhereItWouldHaveLed) {
    const TempFolder folder;
    folder.Write("www/safe.txt", "safe");
    const HttpServer plain([](const Request&) { return Reply{.body = "exposed"}; });
    // The rules redirect to the same https server, to plain http and to ftp. Doubled braces are
    // how fmt writes the single ones that nginx needs.
    const Nginx secure(
        folder / "www",
        {.certificate = TrustedCertificate(folder),
         .rules = fmt::format("location /on {{ return 302 /safe.txt; }} location /down {{ return 302 {}; }} "
                              "location /sideways {{ return 302 {}; }}",
                              plain.Url("/x?token=secret"), "ftp://127.0.0.1/x")});

    EXPECT_EQ(AsText(Http::Send({.url = secure.Url("/on")}).body), "safe");
    // The targets as the log should show them: the real redirect to /x carries a query, which has
    // to be cut off.
    const std::pair<std::string, std::string> redirects[] = {{"/down", plain.Url("/x")},
                                                             {"/sideways", "ftp://127.0.0.1/x"}};
    for (const auto& [path, target] : redirects) {
        const LogCapture log;
        const HttpResponse refused = Http::Send({.url = secure.Url(path + "?account=me")});
        EXPECT_EQ(refused.failure, HttpFailure::ProtocolViolation) << path;
        EXPECT_THAT(refused.body, IsEmpty());
        // The closing quote right after each address shows that nothing follows it. Both queries,
        // that of the request and that of the redirect, must stay out of the log.
        EXPECT_THAT(log.Errors(),
                    ElementsAre(AllOf(HasSubstr('"' + secure.Url(path) + '"'), HasSubstr('"' + target + '"'),
                                      Not(HasSubstr("account")), Not(HasSubstr("secret")))));
    }
    // Refusing after the fact would not be enough: the plain server must not have seen a request
    // at all. This has to be checked before the next line sends it one.
    EXPECT_THAT(plain.Requests(), IsEmpty());
    // Plain HTTP may still go either way.
    EXPECT_EQ(AsText(Http::Send({.url = plain.Url("/")}).body), "exposed");
}

TEST(Http, StreamsOnlyTheFinalReplyToASinkThatMayRefuseOrThrow) {
    const HttpServer server([](const Request& request) {
        return request.path == "/old" ? Reply{302, "moved", {{"Location", "/new"}}} : Reply{.body = "content"};
    });
    std::string heard;
    HttpSink sink{
        [&](const HttpResponse& head) { return heard += fmt::format("{} {}:", head.status, head.contentLength), true; },
        [&](ByteView piece) { return heard += AsText(piece), true; }};
    // The body went to the sink, so the response itself carries none.
    EXPECT_THAT(Http::Send({.url = server.Url("/old")}, {}, sink).body, IsEmpty());
    // Neither the status 302 nor its body "moved" was heard, and 7 is the length of "content".
    EXPECT_EQ(heard, "200 7:content");

    // An exception from the sink ends the transfer and comes out of Send as it was thrown, not as
    // a failure in the response.
    sink.onBody = [](ByteView) -> bool { throw IoError("disk full"); };
    EXPECT_THROW(Http::Send({.url = server.Url("/new")}, {}, sink), IoError);

    sink.onHead = [](const HttpResponse&) { return false; };
    const HttpResponse refused = Http::Send({.url = server.Url("/new")}, {}, sink);
    EXPECT_EQ(refused.failure, HttpFailure::Cancelled);
    EXPECT_EQ(refused.status, 200);
}

TEST(Http, DropsTheHostOverrideOnARedirectToAnotherHost) {
    const HttpServer other([](const Request&) { return Reply{.body = "there"}; });
    // The first hop, from /a to /b, stays on the same server and must keep the override. The
    // second leads to another port of the same address, which already counts as another host.
    const HttpServer first([&](const Request& request) {
        return Reply{.status = 302, .headers = {{"Location", request.path == "/a" ? "/b" : other.Url("/c")}}};
    });
    EXPECT_EQ(AsText(Http::Send({.url = first.Url("/a"), .host = "cdn.test"}).body), "there");
    ASSERT_THAT(first.Requests(), SizeIs(2));
    EXPECT_EQ(first.Requests()[1].Header("host"), "cdn.test");
    // The second server must see its own address, or it would be asked for a site it does not
    // serve.
    EXPECT_EQ(other.Requests().at(0).Header("host"), fmt::format("127.0.0.1:{}", other.Port()));
}

TEST(Http, AsksForTheOverridingNameAndRefusesAnUntrustedCertificate) {
    TcpListener listener;
    auto response =
        SendInBackground({.url = fmt::format("https://127.0.0.1:{}/", listener.Port()), .host = "cdn.test"});
    {
        std::array<uint8_t, 4096> hello;
        // The accepted socket is a temporary that lives only for this statement. It reads the
        // client's opening message, which carries the server name in plain text, and then goes
        // away, so the handshake cannot finish.
        const size_t size = listener.Accept(kPatienceMs).value().Receive(hello, kPatienceMs);
        EXPECT_THAT(std::string(AsText({hello.data(), size})), HasSubstr("cdn.test"));
    }
    EXPECT_EQ(response.get().failure, HttpFailure::SecureChannel);

    const TempFolder folder;
    const std::string pem = folder / "self-signed.pem";
    ASSERT_EQ(ChildProcess({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=cdn.test",
                            "-keyout", pem, "-out", pem})
                  .Wait(),
              0);
    const uint16_t port = FreePort();
    const std::string endpoint = fmt::format("127.0.0.1:{}", port);
    // The certificate bears the very name that is asked for, so only its unknown issuer can be the
    // reason for the refusal.
    const ChildProcess server({"openssl", "s_server", "-www", "-accept", endpoint, "-cert", pem});
    // Without waiting for the port, the request could come too early and fail to connect instead.
    ASSERT_TRUE(WaitForPort(port)) << server.Output();
    EXPECT_EQ(Http::Send({.url = "https://" + endpoint, .host = "cdn.test"}).failure, HttpFailure::Trust);
}

TEST(Http, ReusesItsConnection) {
    TcpListener listener;
    std::optional<TcpSocket> socket;
    for (int i = 0; i < 3; ++i) {
        auto response = SendInBackground({.url = UrlOf(listener)});
        // Only the first request is accepted. If the client opened a second connection, nobody
        // would answer it and the test would fail.
        if (!socket) socket = listener.Accept(kPatienceMs);
        // The length tells the client where the reply ends while the connection stays open for the
        // next request.
        Answer(socket.value(), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        EXPECT_EQ(AsText(response.get().body), "ok");
    }
}

TEST(WebRequest, ShowsProgressAndThenTheResult) {
    HttpServer server([](const Request& request) {
        return request.path == "/slow" ? Reply{.body = "12345678", .holdAfter = 2} : Reply{404, "sorry"};
    });
    const WebRequest request = WebRequest::Get(server.Url("/slow"), 8);
    // Two of eight bytes are a quarter, which a float holds exactly, so comparing for equality
    // works.
    ASSERT_TRUE(WaitUntil([&] { return request.Progress() == 0.25f; }));
    EXPECT_FALSE(request.Succeeded());
    // What has arrived so far is not shown until the request is done, so that nobody takes a part
    // for the whole.
    EXPECT_THAT(request.Data(), IsEmpty());
    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    EXPECT_TRUE(request.Succeeded());
    EXPECT_EQ(request.Text(), "12345678");

    const WebRequest missing = WebRequest::GetBlocking(server.Url("/missing"), 100);
    // An error status and a failed transfer exclude each other here. The body of the 404 stays
    // readable, unlike that of a reply that was too large.
    EXPECT_TRUE(missing.IsHttpError() && !missing.IsNetworkError());
    EXPECT_THAT(missing.Error(), HasSubstr("404"));
    EXPECT_EQ(missing.Text(), "sorry");

    // The body has 8 bytes, one more than allowed, and nothing of it is kept.
    const WebRequest tooLarge = WebRequest::GetBlocking(server.Url("/slow"), 7);
    EXPECT_TRUE(tooLarge.IsNetworkError());
    EXPECT_THAT(tooLarge.Data(), IsEmpty());
}

TEST(WebRequest, RefusesAnythingButHttpAtOnceAndSaysSo) {
    const TempFolder folder;
    const std::string path = folder.Write("a.txt", "text");
    for (const std::string& url : {path, "file://" + path, std::string("/dev/zero"), std::string("a.txt"),
                                   std::string("ftp://127.0.0.1/a.txt")}) {
        const LogCapture log;
        const WebRequest request = WebRequest::Get(url + "#token=secret", 100);
        // There is no waiting here: the refusal must be in place as soon as Get returns.
        EXPECT_TRUE(request.IsDone() && request.IsNetworkError()) << url;
        EXPECT_THAT(request.Data(), IsEmpty());
        // The quote right after the address shows that the fragment, which may hold a secret, is
        // cut off before logging.
        EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("Refused"), HasSubstr('"' + url + '"'))));
    }
}

TEST(WebRequest, ReadsOnlyRegularFilesOfThePackageAndNoneTooLong) {
    const TempFolder folder;
    Application::Get().packageFolder = folder / "package";
    const std::string inside = folder.Write("package/a b.txt", "\xEF\xBB\xBFtext");
    folder.Write("outside.txt", "secret");
    std::filesystem::create_symlink("/dev/zero", folder / "package/zero");
    // The same file is found by its full path and by its path within the package.
    EXPECT_EQ(WebRequest::ReadPackagedBlocking(inside).Text(), "text");
    EXPECT_EQ(WebRequest::ReadPackagedBlocking("a b.txt").Text(), "text");
    const WebRequest inBackground = WebRequest::ReadPackaged("a b.txt");
    ASSERT_TRUE(WaitUntil([&] { return inBackground.IsDone(); }));
    // A packaged file reports the status of a successful HTTP reply, so callers can treat both
    // alike.
    EXPECT_EQ(inBackground.Status(), 200);

    // These lead out of the package by path or by "..", to a device without an end by a link
    // inside it, to a folder, or to nothing.
    for (const std::string& path : {folder / "outside.txt", folder / "package/../outside.txt",
                                    std::string("../outside.txt"), folder / "package/zero", std::string("zero"),
                                    std::string("/dev/zero"), folder / "package", folder / "package/missing"})
        EXPECT_TRUE(WebRequest::ReadPackagedBlocking(path).IsNetworkError()) << path;
    // The limit counts the byte order mark: 3 bytes and the 4 of "text" make 7, so 6 is too few
    // and 7 is just enough.
    EXPECT_TRUE(WebRequest::ReadPackagedBlocking(inside, 6).IsNetworkError());
    EXPECT_FALSE(WebRequest::ReadPackagedBlocking(inside, 7).IsNetworkError());
}

TEST(WebRequest, HangsUpWhenNobodyWaitsAnyMore) {
    TcpListener listener;
    std::optional<WebRequest> request = WebRequest::Get(UrlOf(listener), 100);
    TcpSocket socket = listener.Accept(kPatienceMs).value();
    // The empty reply sends nothing. The call only makes sure that the request has arrived, so
    // that the next line drops one that is under way.
    Answer(socket, "");
    request.reset();
    std::array<uint8_t, 1> rest;
    // Zero bytes mean that the client has closed the connection. Giving up the last handle must do
    // that by itself.
    EXPECT_EQ(socket.Receive(rest, kPatienceMs / 2), 0u);
}

TEST(WebRequest, WritesAWholeBodyToItsFileAndLeavesNoFileAfterAFailure) {
    const TempFolder folder;
    Application::Get().packageFolder = folder / "package";
    folder.Write("package/a.txt", "packaged");
    HttpServer server(
        [](const Request& request) { return request.path == "/a" ? Reply{.body = "served"} : Reply{404}; });
    const auto finished = [](const WebRequest& request) {
        EXPECT_TRUE(WaitUntil([&] { return request.IsDone(); }));
        // A body that goes to a file must not be held in memory as well, whether the request
        // succeeded or not.
        EXPECT_THAT(request.Data(), IsEmpty());
        return request.Succeeded();
    };
    const std::string file = folder / "body";

    // The limit of 6 is exactly the length of "served", and the 8 below that of "packaged", so a
    // body that just fits is accepted.
    EXPECT_TRUE(finished(WebRequest::GetToFile(server.Url("/a"), file, 6)));
    EXPECT_EQ(folder.Read("body"), "served");
    EXPECT_TRUE(finished(WebRequest::CopyPackaged("a.txt", file, 8)));
    EXPECT_EQ(folder.Read("body"), "packaged");

    // The file still holds "packaged" from the step before. A failure has to remove it too, or the
    // old content would pass for the new.
    EXPECT_FALSE(finished(WebRequest::GetToFile(server.Url("/missing"), file, 100)));
    EXPECT_FALSE(File::Exists(file));
    EXPECT_FALSE(finished(WebRequest::CopyPackaged("a.txt", file, 7)));
    EXPECT_FALSE(File::Exists(file));
    for (const char* head :
         {"HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\n", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"}) {
        // With the first head the length alone gives the excess away. With the second a part may
        // already have been written, and that has to go as well.
        const FloodServer flood(head);
        const WebRequest tooLarge = WebRequest::GetToFile(flood.Url(), file, 1000);
        EXPECT_FALSE(finished(tooLarge)) << head;
        EXPECT_THAT(tooLarge.Error(), HasSubstr("longer than 1000 bytes"));
        EXPECT_FALSE(File::Exists(file));
        ASSERT_TRUE(WaitUntil([&] { return flood.IsIdle(); }));
        EXPECT_LT(flood.MostSent(), size_t{64} << 20);
    }
}

}  // namespace
}  // namespace vokri::test
