/*
 * Drives the downloaders against local servers and compares what ends up on disk, which requests
 * were made and which code is reported. A development server delivers ordinary files, with faults
 * injected per reply, while raw servers send byte sequences that a proper server would not. The
 * fixtures turn callbacks into a single result that a test awaits by stepping frames. A target
 * "out/a" is built up in "out/a.tmp", with its length and URL in "out/a.tmp.info", and many tests
 * plant or inspect these two. The first group covers one download, the last a queue shared by
 * several slots.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "apps/devserver/DevServer.h"
#include "core/files/IOHelper.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "startup/update/DownloadMulti.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Intruders.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/SmallFileSystem.h"

namespace vokri {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Request = devserver::HttpServer::Request;
using Reply = devserver::HttpServer::Reply;

class Downloads : public test::DeviceTest {
protected:
    Downloads() {
        // Appends "1000", "1001" and so on up to "1249": 250 numbers of four digits give exactly
        // 1000 bytes. No number repeats, so bytes joined at a wrong offset show up in a
        // comparison.
        for (int i = 0; body.size() < 1000; ++i) body += std::to_string(1000 + i);
        for (const char* name : {"a", "b", "c"}) served.Write(name, body);
    }

    std::string UrlOf(const std::string& name) const { return server.Url("/files/" + name); }

    /// The range header of each GET so far.
    std::vector<std::string> Ranges() {
        std::vector<std::string> ranges;
        // A GET without a range header adds an empty text, which is what the cases expecting ""
        // compare with.
        for (const Request& request : server.Http().Requests())
            if (request.method == "GET" && request.path != "/d") ranges.push_back(request.Header("range"));
        return ranges;
    }

    /// 0 for success, else the failure code.
    int AwaitResult() {
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }, 0.5f));
        // Takes the result out, so that a second download can't be mistaken for finished because
        // of the first. A value of -1 means that none came in time.
        return std::exchange(result, std::nullopt).value_or(-1);
    }

    std::string body;
    test::TempFolder served;
    // Declared after the folder because its initialiser uses the folder's path.
    devserver::DevServer server{served.Path()};
    std::optional<int> result;
};

class OneDownload : public Downloads {
protected:
    OneDownload() {
        // The first argument counts the extra attempts: 0 gives one attempt, 2 gives three.
        one->SetFailRetry(0, 1);
        one->onSuccess = [this](auto&&...) { result = 0; };
        one->onFailed = [this](auto, int code) { result = code; };
        // Bytes held is a level, replaced by each report, whereas gained adds up the steps and so
        // measures what this download itself contributed.
        one->onProgress = [this](auto, int64_t bytes, int64_t) { held = bytes; };
        one->onProgressStep = [this](auto, int step) { gained += step; };
    }

    int Fetch(const std::string& url, DownloadOne::Expectation expect = {}) {
        one->StartDown(url, data / "out/a", std::move(expect));
        return AwaitResult();
    }

    /// What the list says of the served file.
    DownloadOne::Expectation AsListed() const {
        // Computed from the file on disk, not from a reply, so a fault that alters the body leaves
        // the expectation intact.
        return {static_cast<int64_t>(body.size()), DownloadAttempt::HasCrc(IOHelper::GetFileCRC(served / "a"))};
    }

    Ref<DownloadOne> one = Make<DownloadOne>();
    int64_t held = 0, gained = 0;
};

// Bytes in the temporary file are kept if the recorded length equals the server's, they don't
// exceed it, and a recorded URL, where there is one, is the one asked for. Otherwise the download
// begins at byte 0.
TEST_F(OneDownload, ResumesOnlyBytesThatBelongToTheServersLength) {
    // With 500 bytes held of 1000, the request is "bytes=500-1000" and 500 bytes are gained. With
    // all 1000 held there is no GET at all. A recorded length of 1200 against the server's 1000
    // discards what is held.
    const struct {
        std::string temporary, length;
        bool resume;
        std::vector<std::string> ranges;
        int64_t gained;
    } cases[] = {
        {body.substr(0, 500), "1000", true, {"bytes=500-1000"}, 500},
        {body, "1000", true, {}, 0},
        {"other", "1200", true, {"bytes=0-1000"}, 1000},
        {body + "surplus", "1000", true, {"bytes=0-1000"}, 1000},
        {"other", "1000", false, {""}, 1000},
        {body.substr(0, 500), "1000\n" + UrlOf("a"), true, {"bytes=500-1000"}, 500},
        {body.substr(0, 500), "1000\n" + UrlOf("b"), true, {"bytes=0-1000"}, 1000},
    };
    for (const auto& [temporary, length, resume, ranges, expectedGain] : cases) {
        data.Write("out/a.tmp", temporary);
        data.Write("out/a.tmp.info", length);
        one->SetBreakResume(resume);
        // The server keeps the requests of earlier cases, so only the ranges past this count
        // belong to the current one.
        const size_t before = Ranges().size();
        gained = 0;

        EXPECT_EQ(Fetch(UrlOf("a")), 0);
        EXPECT_EQ(data.Read("out/a"), body);
        EXPECT_THAT(Folder::Files(data / "out"), ElementsAre("a"));
        EXPECT_EQ(gained, expectedGain);
        const std::vector<std::string> all = Ranges();
        EXPECT_EQ(std::vector(all.begin() + before, all.end()), ranges);
    }
}

/// Something else in a place of the download's own, before it starts or swapped in for the bytes just written: each
/// is replaced, or fails the attempt at once, and none is read or waited on.
TEST_F(OneDownload, WhatIsNotARegularFileInItsPlacesIsNeitherReadNorWaitedOn) {
    for (const auto& [what, type, put] : test::kIntruders) {
        for (const char* place : {"out/a.tmp.info", "out/a.tmp"}) {
            SCOPED_TRACE(fmt::format("{} as {}", what, place));
            data.Write("out/a.tmp", body.substr(0, 500));
            data.Write("out/a.tmp.info", "1000\n" + UrlOf("a"));
            // A resumable pair is written first and then one half replaced, so the intruder stands
            // exactly where the download would look for its own bytes.
            File::Remove(data / place);
            put(data / place);
            EXPECT_EQ(Fetch(UrlOf("a"), AsListed()), 0);
            EXPECT_EQ(data.Read("out/a"), body);
            EXPECT_THAT(Folder::Files(data / "out"), ElementsAre("a"));
            // Clears the target, so that the next round can't pass on the file this one fetched.
            File::Remove(data / "out/a");
        }
        SCOPED_TRACE(fmt::format("{} at the check", what));
        DownloadOne::Expectation swapped = AsListed();
        // Wraps the real check: the file just written is swapped for the intruder at the last
        // moment, and the original check then judges what stands there.
        swapped.check = [put, check = swapped.check](const std::string& path) {
            File::Remove(path);
            put(path);
            return check(path);
        };
        // Code 11 is what a body gets when it fails its check.
        EXPECT_EQ(Fetch(UrlOf("a"), swapped), 11);
        EXPECT_THAT(Folder::Files(data / "out"), IsEmpty());
    }
}

TEST_F(OneDownload, ResumesFilesBeyondTwoGibibytes) {
    // The cast keeps the shift in 64 bits, as 3 << 30 is 3221225472 and doesn't fit an int. The
    // GET is answered with 503, so the range can be examined without moving gigabytes.
    const std::string length = std::to_string(int64_t(3) << 30);
    data.Write("out/a.tmp", "held");
    data.Write("out/a.tmp.info", length);
    server.SetFault([&](const Request& request, Reply& reply) {
        reply = {request.method == "HEAD" ? 200 : 503};
        if (reply.status == 200) reply.headers["Content-Length"] = length;
    });
    // The four bytes of "held" make the range start at 4, and its end must come out whole, neither
    // negative nor cut to 32 bits.
    EXPECT_EQ(Fetch(UrlOf("a")), 503);
    EXPECT_THAT(Ranges(), ElementsAre("bytes=4-" + length));
}

TEST_F(OneDownload, ACutConnectionContinuesFromTheBytesHeld) {
    // Each reply breaks off after 400 bytes. The first fetch has no retry, so it fails with 408
    // and leaves 400 bytes and their record behind.
    server.SetFault([](const Request&, Reply& reply) { reply.cutAfter = 400; });
    EXPECT_EQ(Fetch(UrlOf("a")), 408);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("5 read time out 1 " + UrlOf("a"))));
    EXPECT_EQ(data.Read("out/a.tmp.info"), "1000\n" + UrlOf("a"));

    // Two attempts suffice now: one runs from 400 to 800, and the last needs just 200 bytes, fewer
    // than the cut.
    one->SetFailRetry(1, 1);
    EXPECT_EQ(Fetch(UrlOf("a")), 0);
    EXPECT_EQ(data.Read("out/a"), body);
    EXPECT_THAT(Ranges(), ElementsAre("bytes=0-1000", "bytes=400-1000", "bytes=800-1000"));
}

TEST_F(OneDownload, StartsOverWhenTheServerIgnoresOrRefusesTheRange) {
    for (const Reply& answer : {Reply{200, body}, Reply{416}}) {
        data.Write("out/a.tmp", "wrong");
        data.Write("out/a.tmp.info", "1000");
        // The five bytes of "wrong" lead to a request from 5. Only that request gets the odd
        // answer, a full body or a 416, so a new one from 0 is served normally.
        server.SetFault([&](const Request& request, Reply& reply) {
            if (request.Header("range") == "bytes=5-1000") reply = answer;
        });
        EXPECT_EQ(Fetch(UrlOf("a")), 0);
        EXPECT_EQ(data.Read("out/a"), body);
    }
}

TEST_F(OneDownload, FetchesABodyWhoseLengthWasNotAnnounced) {
    data.Write("out/a.tmp", "wrong");
    // Emptying the HEAD reply leaves the downloader without a length. It then has no range to ask
    // for, and the planted bytes, which have no record beside them, must not become part of the
    // file.
    server.SetFault([](const Request& request, Reply& reply) {
        if (request.method == "HEAD") reply.body.clear();
    });
    EXPECT_EQ(Fetch(UrlOf("a")), 0);
    EXPECT_EQ(data.Read("out/a"), body);
    EXPECT_THAT(Ranges(), ElementsAre(""));
}

TEST_F(OneDownload, LeavesABodyAsSoonAsItOutgrowsItsLength) {
    // The HEAD still announces 1000 bytes while the GET delivers 8 MiB. The limit on held below
    // proves that the transfer stops early instead of being rejected after the whole body.
    server.SetFault([&](const Request& request, Reply& reply) {
        if (request.method == "GET") reply = {.body = std::string(8 << 20, 'x')};
    });
    EXPECT_EQ(Fetch(UrlOf("a")), 408);
    EXPECT_LT(held, 1 << 20);
    EXPECT_FALSE(File::Exists(data / "out/a"));
}

TEST_F(OneDownload, AFileThatIsNotAsListedNeverTakesItsName) {
    std::string sameLength = body;
    // Flips one bit, so the length still matches and the CRC alone can tell the difference.
    sameLength[500] ^= 1;
    const struct {
        std::string served;
        int code;
    } cases[] = {
        {sameLength, 11}, {"old content", 11},
        {body + "!", 17}, {body.substr(1), 11},
        {"", 11},         {"<html><body>Sign in</body></html>", 11},
        {body, 0},
    };
    one->SetFailRetry(1, 1);
    for (const auto& [content, code] : cases) {
        data.Write("out/a", "old");
        // The fault applies to HEAD and GET alike. For 1001 bytes against a listed 1000 the HEAD
        // is therefore enough to refuse with 17, while shorter or altered bodies must be fetched
        // before they fail with 11.
        server.SetFault([content](const Request&, Reply& reply) { reply.body = content; });
        const size_t before = Ranges().size();
        EXPECT_EQ(Fetch(UrlOf("a"), AsListed()), code) << content.size();
        EXPECT_EQ(data.Read("out/a"), code == 0 ? body : "old");
        EXPECT_THAT(Folder::Files(data / "out"), ElementsAre("a"));
        // A wrong body is fetched again; one past the bound is not even asked for.
        EXPECT_EQ(Ranges().size() - before, code == 11 ? 2u : code == 0 ? 1u : 0u);
    }
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("12 has the CRC")));
}

/// Replies that frame a short body validly: a length that lies, a body that ends with the connection, and chunks with
/// extensions and trailers. None may pass for the whole file, and a whole file in chunks still must.
TEST_F(OneDownload, AShortBodyInAValidFrameIsNoFile) {
    const std::string half = body.substr(0, 500);
    // Chunk sizes are hexadecimal: 1f4 is 500, the length of half, and 3e8 further down is 1000,
    // the whole body. The frame is thus correct in itself, and nothing but the expectation reveals
    // the missing half.
    const std::string chunked = fmt::format("1f4;name=\"value\";x\r\n{}\r\n0;last\r\n", half) +
                                fmt::format("{}\r\n\r\n", Join(std::vector<std::string>(50, "X-Trailer: 1"), "\r\n"));
    const struct {
        std::string headers, body;
        int code;
    } cases[] = {
        {"Content-Length: 500\r\n", half, 11},
        {"", half, 11},
        {"Transfer-Encoding: chunked\r\nTrailer: X-Trailer\r\n", chunked, 11},
        {"Transfer-Encoding: chunked\r\n", fmt::format("3e8;odd\r\n{}\r\n0\r\nX-End: 1\r\n\r\n", body), 0},
    };
    for (const auto& [headers, content, code] : cases) {
        test::RawHttpServer liar([&](const test::RawHttpServer::Request& request, const auto& send) {
            send("HTTP/1.1 200 OK\r\nConnection: close\r\n" + headers + "\r\n");
            // The HEAD gets the same headers without a body, as HTTP demands.
            if (request.method == "GET") send(content);
        });
        data.Write("out/a", "old");
        EXPECT_EQ(Fetch(liar.Url("/a"), AsListed()), code) << headers;
        EXPECT_EQ(data.Read("out/a"), code == 0 ? body : "old");
    }
}

TEST_F(OneDownload, NoBodyGrowsPastItsBound) {
    // The chunk size 1000 is hexadecimal for 4096, the number of bytes that follow.
    const std::string chunk = fmt::format("1000\r\n{}\r\n", std::string(4096, 'x'));
    for (const bool chunked : {true, false}) {
        // Atomic because the server's handler counts while the test is still busy stepping the
        // download.
        std::atomic<size_t> sent = 0;
        test::RawHttpServer endless([&](const test::RawHttpServer::Request& request, const auto& send) {
            send(chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" : "HTTP/1.1 200 OK\r\n\r\n");
            // Bounded, so that a downloader that never stops fails the test instead of hanging it.
            while (request.method == "GET" && sent < (256u << 20) && send(chunk)) sent += chunk.size();
        });
        EXPECT_EQ(Fetch(endless.Url("/a"), {.maxSize = 100'000}), 17);
        EXPECT_LE(held, 100'000);
        // Far looser than the bound of 100,000, since this counts what the connection accepted,
        // and buffers may take in much more than the downloader reads.
        EXPECT_LT(sent, 64u << 20);
        EXPECT_FALSE(File::Exists(data / "out/a"));
        EXPECT_FALSE(DownloadOne::HasLeftover(data / "out/a")) << "what outgrew the bound goes";
    }

    // A length beyond the bound is refused before the body is asked for.
    EXPECT_EQ(Fetch(UrlOf("a"), {.maxSize = 999}), 17);
    // Ranges looks at the development server alone, so the requests to the endless servers above
    // don't appear here.
    EXPECT_THAT(Ranges(), IsEmpty());
}

// No length is known before the GET in the first two, and no bound but the free space in the last two.
TEST_F(OneDownload, ALengthPastTheBoundOrTheFreeSpaceIsRefusedBeforeItsBody) {
    // The length is 2 to the power of 40, one TiB, more than the free space a test machine is
    // expected to have.
    const std::string huge = "HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n";
    const std::string unknown = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    // In the first two cases the GET is what reveals the length, hence one GET. In the third the
    // HEAD already does, hence none.
    const struct {
        std::string head, get;
        int64_t maxSize;
        int gets;
    } cases[] = {{unknown, huge, 100'000, 1}, {unknown, huge, -1, 1}, {huge, huge, -1, 0}};
    // Two retries are allowed, so the counts of GETs below also prove that none was used.
    one->SetFailRetry(2, 1);
    for (const auto& [head, get, maxSize, gets] : cases) {
        data.Write("out/a.tmp", "left by an earlier run");
        held = 0;
        std::atomic<int> got = 0;
        std::atomic<size_t> sent = 0;
        test::RawHttpServer liar([&](const test::RawHttpServer::Request& request, const auto& send) {
            if (request.method != "GET") return void(send(head));
            ++got;
            const std::string bytes(4096, 'x');
            if (send(get))
                while (sent < (256u << 20) && send(bytes)) sent += bytes.size();
        });
        EXPECT_EQ(Fetch(liar.Url("/a"), {.maxSize = maxSize}), 17) << maxSize;
        EXPECT_EQ(got, gets) << "a length that cannot fit is not asked for again";
        EXPECT_LT(sent, 64u << 20);
        EXPECT_EQ(held, 0) << "no byte of the body is kept";
        EXPECT_FALSE(File::Exists(data / "out/a") || DownloadOne::HasLeftover(data / "out/a"));
    }
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("announces 1099511627776 bytes, but only")));
}

/// The target's folder on a file system of 24 MiB of its own.
class OnASmallDevice : public OneDownload {
protected:
    // The skip belongs in SetUp, where it keeps the test body from running on a machine that can't
    // provide the file system.
    void SetUp() override {
        if (!device.Missing().empty()) GTEST_SKIP() << device.Missing();
        Settings::Set("min_free_space", std::to_string(kMargin));
        one->SetFailRetry(2, 1);
    }

    static constexpr int64_t kMargin = 8 << 20;
    // Covers "out" alone, so filling it leaves the rest of the test's data folder unaffected.
    const test::SmallFileSystem device{data / "out", 24 << 20};
};

TEST_F(OnASmallDevice, ABodyOfNoLengthStopsShortOfTheMarginAndLeavesNothing) {
    const uint64_t before = device.FreeSpace();
    std::atomic<int> gets = 0;
    test::RawHttpServer endless([&](const test::RawHttpServer::Request& request, const auto& send) {
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        if (request.method != "GET") return;
        ++gets;
        const std::string bytes(64 * 1024, 'x');
        for (size_t sent = 0; sent < (256u << 20) && send(bytes);) sent += bytes.size();
    });
    EXPECT_EQ(Fetch(endless.Url("/a")), 17);
    EXPECT_EQ(gets, 1) << "what cannot fit is not asked for again";
    // Of 24 MiB, 8 are the margin, so at most 16 MiB may be held. The lower limit makes sure that
    // the download wasn't stopped long before the space ran short.
    EXPECT_GT(held, 8 << 20);
    EXPECT_LE(held, (24 << 20) - kMargin);
    EXPECT_FALSE(File::Exists(data / "out/a") || DownloadOne::HasLeftover(data / "out/a"));
    EXPECT_EQ(device.FreeSpace(), before);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("would leave less than 8388608 bytes free")));
}

// Something else took the room that the announced length was found to fit in.
TEST_F(OnASmallDevice, AFullFileSystemEndsTheDownloadForGoodAndLeavesNothing) {
    served.Write("big", std::string(4 << 20, 'x'));
    server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 300; });
    one->StartDown(UrlOf("big"), data / "out/a");
    // Having 300 bytes proves that the length check has passed and the body has begun. Only then
    // is the device filled, so the failure comes from a write.
    ASSERT_TRUE(StepUntil([&] { return held == 300; }));
    device.Fill("other");
    server.Http().Release();
    EXPECT_EQ(AwaitResult(), 17);
    EXPECT_EQ(server.Http().Requests().size(), 2u) << "a HEAD and a GET, and no retry";
    EXPECT_FALSE(File::Exists(data / "out/a") || DownloadOne::HasLeftover(data / "out/a"));
}

TEST_F(OneDownload, ABodyBelowTheLowestRateTimesOutAndIsRetried) {
    Settings::Set("min_download_rate", "1000");
    Settings::Set("min_download_rate_seconds", "1");
    // The body trickles in below the 1000 set above, so the attempt ends with 408 although the
    // connection stays open.
    const test::DripServer drip("HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n");
    one->SetFailRetry(1, 1);
    EXPECT_EQ(Fetch(drip.Url("/a")), 408);
    EXPECT_EQ(drip.Requests(), 4) << "a HEAD and a GET in each attempt";
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("8 read time out 2")));
}

TEST_F(OneDownload, AFailureGivesItsCodeAndKeepsTheOldFile) {
    data.Write("out/a", "old");
    one->SetFailRetry(2, 1);
    EXPECT_EQ(Fetch(UrlOf("missing")), 404);
    // Three attempts of one request each: a 404 to the first request ends the attempt before a
    // GET.
    EXPECT_EQ(server.Http().Requests().size(), 3u);
    // Nothing is expected to listen on port 1, so the connection itself fails with 2. The
    // unsupported scheme on the next line gives 16.
    EXPECT_EQ(Fetch("http://127.0.0.1:1/a"), 2);
    EXPECT_EQ(Fetch("ftp://127.0.0.1/a"), 16);
    EXPECT_EQ(data.Read("out/a"), "old");

    // Common file systems allow names of 255 bytes, so 300 can't be created.
    one->StartDown(UrlOf("a"), data / ("out/" + std::string(300, 'n')));
    EXPECT_EQ(AwaitResult(), 16) << "the file system refused the name";
}

TEST_F(OneDownload, ClearsWhatStandsInTheWayBelowItsRootButFollowsNoLink) {
    data.Write("outside/a", "precious");
    // Writing these two makes folders of "a.tmp" and "a", exactly where the download needs files.
    data.Write("root/out/a.tmp/left", "");
    data.Write("root/out/a/in the way", "");
    ASSERT_EQ(symlink((data / "outside").c_str(), (data / "root/linked").c_str()), 0);
    one->SetRootDir(data / "root/");
    for (const char* target : {"root/out/a", "root/linked/a"}) {
        one->StartDown(UrlOf("a"), data / target);
        EXPECT_EQ(AwaitResult(), 0) << target;
        EXPECT_EQ(data.Read(target), body);
    }
    EXPECT_EQ(data.Read("outside/a"), "precious");
    // The link has given way to a real folder with its own "a", which is why the file outside
    // keeps its content.
    EXPECT_THAT(Folder::Files(data / "root", Folder::Depth::All), ElementsAre("linked/a", "out/a"));
}

TEST_F(OneDownload, AfterAStopNothingIsWrittenAndNothingRetried) {
    server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 300; });
    one->SetFailRetry(5, 1);
    one->StartDown(UrlOf("a"), data / "out/a");
    ASSERT_TRUE(StepUntil([&] { return held == 300; }));
    // A second start during a transfer is refused with the log line checked at the end. It neither
    // replaces the first nor changes its outcome.
    one->StartDown(UrlOf("b"), data / "out/b");

    one->Stop();
    Folder::Remove(data / "out");
    // The held reply is let go after the stop and the removal, so a late write would bring the
    // folder back and be noticed. Code 1 reports the stop.
    server.Http().Release();
    EXPECT_EQ(AwaitResult(), 1);
    EXPECT_FALSE(Folder::Exists(data / "out"));
    EXPECT_THAT(log.Errors(), ElementsAre("DownloadOne:StartDown error m_iState = ST_DOWN"));
}

TEST_F(OneDownload, AsksTheAddressFromHttpDnsUnderTheHostsName) {
    Settings::Set("http_dns_endpoint", server.Url());
    Settings::Set("http_dns_key", "8 bytes!");
    // Names under ".invalid" are reserved and don't resolve, so success means the address came
    // from the configured endpoint, while the host header still carries the name.
    EXPECT_EQ(Fetch(Replace(UrlOf("a"), "127.0.0.1", "content.invalid")), 0);
    EXPECT_THAT(server.Http().Requests().back().Header("host"), testing::StartsWith("content.invalid"));
}

// Runs a queue of downloads whose callbacks report for the queue as a whole, and records the total
// bytes at each progress report.
class ManyDownloads : public Downloads {
protected:
    ManyDownloads() {
        multi->onSuccess = [this] { result = 0; };
        multi->onFailed = [this](int code) { result = code; };
        multi->onProgress = [this](int, int, int64_t done, int64_t) { bytes.push_back(done); };
    }

    void Start(std::initializer_list<std::string> names) {
        multi->Reset();
        // The last argument is the listed size, which equals the length of the body served.
        for (const std::string& name : names) multi->AddNeedDownFile(UrlOf(name), data / ("out/" + name), 1000);
        multi->StartDown();
    }

    /// Leaves `slots` transfers waiting in mid-body.
    void StartHeld(int slots) {
        // Transfers stop at 300 bytes each, so two slots are in place at a total of 600. Clearing
        // the fault afterwards affects new requests, while the held ones wait for Release.
        server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 300; });
        multi->SetMultiNum(slots);
        Start({"a", "b", "c"});
        ASSERT_TRUE(StepUntil([&] { return multi->GetDownProgress().iHasDownSize == 300 * slots; }));
        server.SetFault(nullptr);
    }

    Ref<DownloadMulti> multi = Make<DownloadMulti>();
    std::vector<int64_t> bytes;
};

TEST_F(ManyDownloads, FetchEveryEntryAlsoOneListedTwice) {
    multi->SetMultiNum(3);
    Start({"a", "a", "b", "c"});
    EXPECT_EQ(AwaitResult(), 0);
    for (const char* name : {"out/a", "out/b", "out/c"}) EXPECT_EQ(data.Read(name), body);
    EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
    // Four entries of 1000 bytes: the file listed twice counts twice, though both entries have the
    // same target.
    EXPECT_EQ(bytes.back(), 4000);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ManyDownloads, FailAfterThreeRunsOfOneFile) {
    Start({"missing", "a"});
    EXPECT_EQ(AwaitResult(), 404);
    // Three runs of the file make eleven requests each, 33 in all.
    EXPECT_EQ(server.Http().Requests().size(), 3u * 11);
    EXPECT_FALSE(multi->IsRunning());
}

TEST_F(ManyDownloads, DoNotRestartAFileThatCannotFit) {
    // Listed as 999 bytes but announced as 1000, so the HEAD settles it. Unlike the 404 above,
    // this failure doesn't lead to further runs.
    multi->AddNeedDownFile(UrlOf("a"), data / "out/a", 999);
    multi->StartDown();
    EXPECT_EQ(AwaitResult(), 17);
    EXPECT_EQ(server.Http().Requests().size(), 1u) << "its length alone is asked for, once";
}

TEST_F(ManyDownloads, ANewRunIsNotDisturbedByTheSlotsOfTheLast) {
    StartHeld(2);
    // Starts over while the transfers of "a" and "b" are still held. "b" must be fetched anew, and
    // "a", which the new queue doesn't contain, must not turn up.
    Start({"b", "c"});
    EXPECT_EQ(AwaitResult(), 0);
    EXPECT_EQ(data.Read("out/b"), body);
    EXPECT_FALSE(File::Exists(data / "out/a"));
}

TEST_F(ManyDownloads, TheFilesOfRemovedSlotsStillArrive) {
    StartHeld(3);
    multi->Pause();
    // One slot survives a setting of 0, as the single finished file below shows. The pause keeps
    // it from taking another entry, so the number of GETs stays at three.
    multi->SetMultiNum(0);
    server.Http().Release();
    ASSERT_TRUE(StepUntil([&] { return multi->GetDownProgress().iHasDownFileNum == 1; }));
    EXPECT_EQ(Ranges().size(), 3u);

    // The remaining slot now has to finish the entries whose slots were removed.
    multi->Resume();
    EXPECT_EQ(AwaitResult(), 0);
    for (const char* name : {"out/a", "out/b", "out/c"}) EXPECT_EQ(data.Read(name), body);
}

}  // namespace
}  // namespace vokri
