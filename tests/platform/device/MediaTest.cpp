/*
 * Checks sound and video playback and the reading of video headers. Audio tests use clips that are
 * given only a duration and advance time by frames of a chosen length, so each end can be worked
 * out exactly. Video tests fetch from an HTTP server run by the fixture, and the player's
 * callbacks append to one event list that is compared afterwards. The header test needs no world
 * and hands bytes straight to VideoInfo::Read.
 */
#include "apps/devserver/HttpServer.h"
#include "platform/content/AudioClip.h"
#include "platform/device/AudioSource.h"
#include "platform/device/VideoPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VideoFile.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using namespace testing;

class AudioPlayback : public test::WorldTest {
protected:
    AudioPlayback() { source->SetClip(CreateAsset<AudioClip>(1.0f)); }

    Ref<AudioSource> source = Make<AudioSource>();
};

TEST_F(AudioPlayback, EndsByItselfInRealTimeNotCountingPauses) {
    // With the time scale at zero, only playback that follows real time can get any further.
    Time::SetScale(0);
    source->Play();
    Frames(2, 0.25f);
    source->Pause();
    // Two seconds pass, twice the clip's length, yet the voice stays listed as paused at 0.5.
    Frames(8, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(AudioSource::AllVoices(), ElementsAre(Field(&Voice::paused, true)));

    source->Play();
    Frames(1, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // Quarter seconds are exact in binary, so 0.5 + 0.25 can be compared without a tolerance.
    EXPECT_EQ(source->PlayPosition(), 0.75f);
    Frames(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(AudioSource::AllVoices(), IsEmpty());

    // Looping switched on after the end must not bring the sound back.
    source->SetLooping(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlayback, ALoopThatIsLetGoFinishesItsRound) {
    source->SetLooping(true);
    source->Play();
    // After 2.5 seconds the one-second clip is halfway through its third round, so two more
    // quarters finish it.
    Frames(10, 0.25f);
    source->SetLooping(false);
    Frames(1, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlayback, OneShotsOverlapTheClipAndOutliveItsRestartOrRemoval) {
    source->SetLooping(true);
    source->Play();
    source->PlayOnce(CreateAsset<AudioClip>(2.0f));
    Frames(1, 0.5f);
    source->Play();
    EXPECT_EQ(source->PlayPosition(), 0);
    // The restart replaces the clip's voice with a new one behind the one-shot, which keeps its
    // place and its time.
    EXPECT_THAT(AudioSource::AllVoices(), ElementsAre(Field(&Voice::loop, false), Field(&Voice::loop, true)));

    source->SetClip(nullptr);
    // The one-shot had reached 0.5 of 2 seconds. These frames bring it to 1.5, and one more ends
    // it. IsPlaying counts it although the source has no clip.
    Frames(2, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlayback, StopsWithItsObjectOrItsClip) {
    source->Play();
    source->Object()->SetActive(false);
    // Play on an inactive object has no effect.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    source->playOnEnable = true;
    source->Object()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    DestroyImmediate(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
}

class VideoPlayback : public test::WorldTest {
protected:
    VideoPlayback() {
        player->prepared.Add([this] { events.push_back("prepared"); });
        player->started.Add([this] { events.push_back("started"); });
        player->failed.Add([this](const std::string&) { events.push_back("failed"); });
    }

    using Server = devserver::HttpServer;

    /// Plays what is set, and reports whether it failed.
    bool Fails(const std::string& url) {
        // Waits for the first event, then runs three more frames, so that a late start or a second
        // failure would also spoil the comparison with a single "failed".
        events.clear();
        player->SetUrl(url);
        player->Play();
        EXPECT_TRUE(StepUntil([&] { return !events.empty(); }));
        Frames(3);
        return events == std::vector<std::string>{"failed"};
    }

    test::TempFolder folder;
    // The three replies are a real half-second video, a page that is served under a video's name,
    // and a 404 for other paths.
    const Server server{[](const Server::Request& request) {
        if (request.path == "/intro.mp4") return Server::Reply{.body = test::VideoFile(640, 360, 500)};
        if (request.path == "/page.mp4") return Server::Reply{.body = "<html>gone</html>"};
        return Server::Reply{404};
    }};
    Ref<VideoPlayer> player = Make<VideoPlayer>();
    std::vector<std::string> events;
};

TEST_F(VideoPlayback, PreparesStartsLoopsAndEnds) {
    player->SetUrl(server.Url("/intro.mp4"));
    player->loop = true;
    player->Play();
    EXPECT_FALSE(player->IsPrepared());
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(Vector2(player->Width(), player->Height()), Vector2(640, 360));

    // After 0.75 seconds the half-second video has wrapped once, which gives the second "started".
    // With the loop off, the next quarter reaches the end of that round.
    Frames(3, 0.25f);
    player->loop = false;
    Frames(1, 0.25f);
    EXPECT_THAT(events, ElementsAre("prepared", "started", "started"));
    EXPECT_TRUE(player->IsPrepared() && !player->IsPlaying());
}

TEST_F(VideoPlayback, WhatIsMissingOrNoVideoFailsAndNeverStarts) {
    for (const std::string& url : {server.Url("/missing.mp4"), server.Url("/page.mp4")}) EXPECT_TRUE(Fails(url)) << url;
}

// Content and the lobby set the URL, so it never reaches the device's files, however good the video there.
TEST_F(VideoPlayback, AFileIsNeverOpenedAndTheLogSaysWhy) {
    // The file holds a good video, so a failure can only come from refusing the address. /dev/zero
    // never ends, so reading it to the end would hang.
    const std::string path = folder.Write("intro.mp4", test::VideoFile(640, 360, 500));
    for (const std::string& url : {path, "file://" + path, std::string("/dev/zero"), std::string("file:///dev/zero")}) {
        const test::LogCapture log;
        EXPECT_TRUE(Fails(url)) << url;
        EXPECT_EQ(log.Count("only http and https"), 1) << url;
    }
}

TEST(VideoHeader, CutFilesAreRefusedAndDamagedOnesReadWithinBounds) {
    const Bytes file = ToBytes(test::VideoFile(640, 360, 1500));
    EXPECT_THAT(VideoInfo::Read(file), Optional(FieldsAre(640, 360, 1.5f)));
    // Every shorter prefix, from empty to one byte missing, must be refused. Then each byte in
    // turn is replaced by four values.
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_FALSE(VideoInfo::Read(ByteView(file).first(i))) << i;
        for (const uint8_t value : {0, 1, 9, 255}) {
            Bytes damaged = file;
            damaged[i] = value;
            // The result is ignored, since a changed byte may still leave a readable header. The
            // call only has to return.
            VideoInfo::Read(damaged);
        }
    }
}

}  // namespace
}  // namespace vokri::engine
