#include "platform/content/AudioClip.h"
#include "platform/device/AudioSource.h"
#include "platform/device/VideoPlayer.h"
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
    Time::SetScale(0);
    source->Play();
    Frames(2, 0.25f);
    source->Pause();
    Frames(8, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(AudioSource::AllVoices(), ElementsAre(Field(&Voice::paused, true)));

    source->Play();
    Frames(1, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayPosition(), 0.75f);
    Frames(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(AudioSource::AllVoices(), IsEmpty());

    source->SetLooping(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlayback, ALoopThatIsLetGoFinishesItsRound) {
    source->SetLooping(true);
    source->Play();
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
    EXPECT_THAT(AudioSource::AllVoices(), ElementsAre(Field(&Voice::loop, false), Field(&Voice::loop, true)));

    source->SetClip(nullptr);
    Frames(2, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlayback, StopsWithItsObjectOrItsClip) {
    source->Play();
    source->Object()->SetActive(false);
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

    test::TempFolder folder;
    Ref<VideoPlayer> player = Make<VideoPlayer>();
    std::vector<std::string> events;
};

TEST_F(VideoPlayback, PreparesStartsLoopsAndEnds) {
    player->SetUrl(folder.Write("intro.mp4", test::VideoFile(640, 360, 500)));
    player->loop = true;
    player->Play();
    EXPECT_FALSE(player->IsPrepared());
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(Vector2(player->Width(), player->Height()), Vector2(640, 360));

    Frames(3, 0.25f);
    player->loop = false;
    Frames(1, 0.25f);
    EXPECT_THAT(events, ElementsAre("prepared", "started", "started"));
    EXPECT_TRUE(player->IsPrepared() && !player->IsPlaying());
}

TEST_F(VideoPlayback, WhatIsMissingOrNoVideoFailsAndNeverStarts) {
    for (const std::string& url : {folder / "missing.mp4", folder.Write("page.mp4", "<html>gone</html>")}) {
        events.clear();
        player->SetUrl(url);
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
        Frames(3);
        EXPECT_THAT(events, ElementsAre("failed")) << url;
    }
}

TEST(VideoHeader, CutFilesAreRefusedAndDamagedOnesReadWithinBounds) {
    const Bytes file = ToBytes(test::VideoFile(640, 360, 1500));
    EXPECT_THAT(VideoInfo::Read(file), Optional(FieldsAre(640, 360, 1.5f)));
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_FALSE(VideoInfo::Read(ByteView(file).first(i))) << i;
        for (const uint8_t value : {0, 1, 9, 255}) {
            Bytes damaged = file;
            damaged[i] = value;
            VideoInfo::Read(damaged);
        }
    }
}

}  // namespace
}  // namespace vokri::engine
