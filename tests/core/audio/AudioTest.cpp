/*
 * Plays one-second clips through two sound players and checks the volumes, voices, ids and log
 * that follow. LayeredSounds drives a manager that keeps a list of sounds for each layer and
 * fades, ducks and limits them; SimpleMusic drives one with a background track and reusable
 * sources for effects. Both build on SoundTest, which puts the clips into the package before a
 * test asks for them. Time moves only in the steps a test takes, so the expected volumes follow
 * from the number of frames.
 */
#include "core/audio/LayeredSoundManager.h"
#include "core/audio/MusicManage.h"
#include "core/content/AssetUtilU5.h"
#include "platform/content/AudioClip.h"
#include "platform/content/BuiltIn.h"
#include "platform/device/AudioSource.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/WaveFile.h"

namespace vokri {
namespace {

using namespace engine;
using namespace testing;

/// Has the one-second clips "a", "b" and "c".
class SoundTest : public test::DeviceTest {
protected:
    SoundTest() {
        for (const std::string name : {"a", "b", "c"})
            package.Write("resources/vokridat/" + name + ".mp3", test::WaveFile(1));
        BuiltIn::Open(package.Path());
        // In this mode a short path such as "a" is looked up as resources/vokridat/a.* in the
        // package, where the clips have just been written.
        AssetUtilU5::LoadAssetMode = LoadAssetModes::Resources;
    }

    // Four of these frames last as long as one clip. A quarter is exact in binary, so the sums of
    // frame times carry no rounding error.
    void Quarters(int count) { Frames(count, 0.25f); }
};

class LayeredSounds : public SoundTest {
protected:
    // Starts a looping sound at volume 1. With fadeOthers the other sounds of the layer fade out,
    // each over the fade-out time it was started with and not over that of the newcomer.
    int Track(int layer, const char* path, float fadeIn = 0, float fadeOut = 0, bool fadeOthers = true) {
        return sounds->PlayClipOnlyFadeSameLayer(layer, path, true, 1, fadeOthers, false, fadeIn, fadeOut);
    }
    // Starts a one-shot at volume 1 with neither a count limit nor a gap, so repeated calls with
    // one path add up on the layer.
    int Effect(int layer, const char* path, bool duck = false) {
        return sounds->PlayClipWithGapAndCountLimit(layer, path, 1, false, false, 0, false, 0, duck);
    }
    LayeredSoundManager::AudioList& On(int layer) { return sounds->GetAudioTypeDictionary(layer); }
    // Reads the source itself, so the result includes the fade, the layer's volume and any
    // ducking.
    float Heard(int layer, size_t index = 0) { return On(layer).at(index)->audioSource->Volume(); }

    Ref<LayeredSoundManager> sounds = LayeredSoundManager::Instance();
};

TEST_F(LayeredSounds, TracksCrossFadeInRealTime) {
    // Game time stands still at this scale, so a volume that changes at all proves that the fades
    // follow real time.
    Time::SetScale(0);
    const int first = Track(1, "a", 1, 2);
    Quarters(1);
    EXPECT_FLOAT_EQ(Heard(1), 0.25f);
    // A path that is already playing on the layer gives back its id. The fade times of this second
    // call are ignored: "a" still fades out over 2 s below.
    EXPECT_EQ(Track(1, "a"), first);
    Quarters(3);

    Track(1, "b", 1);
    // After 0.5 s "a" is at 1 - 0.5 / 2 = 0.75 and "b" at 0.5 / 1 = 0.5. Six more frames complete
    // the 2 s of "a", which then leaves the layer together with its voice.
    Quarters(2);
    EXPECT_FLOAT_EQ(Heard(1, 0), 0.75f);
    EXPECT_FLOAT_EQ(Heard(1, 1), 0.5f);
    Quarters(6);
    EXPECT_THAT(On(1), ElementsAre(Field(&LayeredAudio::audioResPath, "b")));
    EXPECT_THAT(AudioSource::AllVoices(), SizeIs(1));
}

TEST_F(LayeredSounds, ATrackThatIsFadingOrWasJustStoppedStartsAnew) {
    const int first = Track(1, "a", 0, 5);
    Quarters(1);
    sounds->FadeOutAndDestroyFromLayer(1);
    const int second = Track(1, "a", 0, 0, false);
    EXPECT_NE(second, first);
    EXPECT_THAT(AudioSource::AllVoices(), SizeIs(1));

    // Stopped without a fade and asked for again before a frame has passed: the stopped sound may
    // still be listed, but its id must not be handed out again.
    sounds->StopSoundByLayerAndID(1, second, false);
    const int third = Track(1, "a");
    EXPECT_EQ(Track(1, "a"), third);
    Quarters(1);
    EXPECT_THAT(On(1), ElementsAre(Field(&LayeredAudio::audioID, AllOf(third, Ne(second)))));
    EXPECT_EQ(Heard(1), 1);
}

TEST_F(LayeredSounds, FadesRestartFromTheVolumeScaledByTheLayer) {
    sounds->SetLayerVolumn(1, 0.5f);
    sounds->SetLayerVolumn(20, 0.5f);
    // A volume set for layer 20 is not kept and reads back as 0, without an error.
    EXPECT_EQ(sounds->GetLayerVolumn(20), 0);
    Track(1, "a", 0, 1);
    Quarters(3);
    EXPECT_EQ(Heard(1), 0.5f);
    sounds->StopSoundByLayerAndPath(1, "a", true);
    Quarters(2);
    // The fade starts from the 0.5 that was heard, and the layer's 0.5 is applied to it once more:
    // 0.5 * (1 - 0.5 / 1) * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(Heard(1), 0.125f);
}

TEST_F(LayeredSounds, RaisingTheVolumeTakesTheFadeOutTime) {
    sounds->PlayClipOnlyFadeSameLayer(1, "a", true, 0.5f, false, false, 0, 2);
    Quarters(1);
    On(1)[0]->SetVolume(1);
    Effect(2, "b");  // On the highest layer the volume would return to its first value.
    Quarters(2);
    // The way from 0.5 to 1 is spread over the 2 s of the fade-out, of which 0.5 s have passed:
    // 0.5 + 0.5 * 0.5 / 2 = 0.625.
    EXPECT_FLOAT_EQ(Heard(1), 0.625f);
}

TEST_F(LayeredSounds, DuckedLayersRecoverOnceAllAboveAreEmpty) {
    Track(2, "a", 1);
    Quarters(4);
    Effect(5, "b", true);
    Quarters(1);
    EXPECT_FLOAT_EQ(Heard(2), 0.3f);

    // Fading out what has already ended must not leave it on its layer.
    Effect(7, "missing");
    // Layer 7 lies above layer 2 as well, so a leftover here would hold the track at 0.3 for good.
    sounds->FadeOutAndDestroyFromLayer(7);
    Quarters(3);
    EXPECT_FLOAT_EQ(Heard(2), 0.3f);
    // The return to full volume is gradual. This step is chosen to land inside the rise and the
    // next one after its end, so the test does not fix the exact frame at which it begins.
    Quarters(3);
    EXPECT_THAT(Heard(2), AllOf(Gt(0.3f), Lt(1)));
    Quarters(3);
    EXPECT_EQ(Heard(2), 1);
}

TEST_F(LayeredSounds, TheCountLimitTakesInAllPathsAndTheGapTheWallClock) {
    const auto limited = [&](int limit) {
        return sounds->PlayClipWithGapAndCountLimit(1, "a", 1, false, true, limit, false, 0, false);
    };
    EXPECT_NE(limited(3), -1);
    EXPECT_NE(limited(9), -1);
    Effect(1, "b");
    // Refused although this call would allow 9: the 3 given first still holds, and "b" counts as
    // the third sound beside the two of "a".
    EXPECT_EQ(limited(9), -1);

    const auto spaced = [&](int64_t now) {
        Clock::Set(now);
        return sounds->PlayClipWithGapAndCountLimit(2, "a", 1, false, false, 0, true, 100, false);
    };
    EXPECT_NE(spaced(5000), -1);
    // 99 is less than the gap of 100. The refused call does not start the gap anew, as 5100 - 5000
    // = 100 is enough for the next one.
    EXPECT_EQ(spaced(5099), -1);
    const int last = spaced(5100);
    EXPECT_NE(last, -1);
    // With the fourth argument true, a sound of this path that is already on the layer is returned
    // instead of a new one. That is the one from 5000, whose id is last - 1 because the refused
    // call used up none.
    EXPECT_EQ(sounds->PlayClipWithGapAndCountLimit(2, "a", 1, true, false, 0, false, 0, false), last - 1);
}

TEST_F(LayeredSounds, ListenersHearStartAndEndAndMayGrowThePool) {
    const int id = Effect(1, "a");
    std::vector<int> starts, ends;
    // The listener is added after the sound was requested and still hears the start, so the event
    // is raised in a later frame and not inside the call.
    On(1)[0]->EventPlayStart.Add([&](int heard) { starts.push_back(heard); });
    On(1)[0]->EventPlayEnd.Add([&](int heard) {
        ends.push_back(heard);
        // Adds to the very layer whose ended sound is being reported, so the manager must cope
        // with its list growing during the callback.
        for (int i = 0; i < 128; ++i) Effect(1, "b");
    });
    Quarters(5);
    EXPECT_THAT(starts, ElementsAre(id));
    EXPECT_THAT(ends, ElementsAre(id));
    EXPECT_THAT(On(1), SizeIs(128));
    // The ended sound still holds its source while its listeners run, so the 128 new ones need
    // others: 1 + 128 = 129.
    EXPECT_THAT(sounds->GetComponentsInChildren<AudioSource>(), SizeIs(129));
}

TEST_F(LayeredSounds, ARecycledSoundForgetsThatItWasStopping) {
    for (int i = 0; i < 128; ++i) Effect(1, "a");
    sounds->FadeOutAndDestroyFromLayer(1);
    sounds->StopImmediatelyFromLayer(1);
    Quarters(1);

    // At volume 0 the new sound is as quiet as one that has faded out, so it stays only if it is
    // judged by a fresh state and not by its volume or by the former use of its object.
    sounds->SetAllLayerVolumn(0);
    Track(1, "b");
    Quarters(2);
    EXPECT_THAT(On(1), ElementsAre(Field(&LayeredAudio::state, AudioState::Playing)));
    // Still the 128 sources of the first round: "b" took over one that had been given back.
    EXPECT_THAT(sounds->GetComponentsInChildren<AudioSource>(), SizeIs(128));
}

class SimpleMusic : public SoundTest {
protected:
    std::vector<std::string> SourceNames() {
        std::vector<std::string> names;
        for (const auto& source : music->GetComponentsInChildren<AudioSource>()) names.push_back(source->Name());
        return names;
    }

    Ref<MusicManage> music = MusicManage::Instance();
};

TEST_F(SimpleMusic, TheTrackLoopsPausesAndSurvivesAMissingSuccessor) {
    music->PlayBackMusic("a");
    music->Play2DEffMusic("b", false);
    EXPECT_THAT(AudioSource::AllVoices(), ElementsAre(Field(&Voice::volume, 1), Field(&Voice::volume, 0)));
    // Six frames make 1.5 s, which puts the looping one-second clip at 0.5. The missing successor
    // must not restart it, and the frame spent in pause must not move it on.
    Quarters(6);
    music->PlayBackMusic("missing");
    music->PauseBackMusic();
    EXPECT_FALSE(music->IsPlayingBackMusic());
    Quarters(1);
    music->ResumeBackMusic();
    EXPECT_EQ(music->GetBackMusicAudioSource()->PlayPosition(), 0.5f);

    music->StopBackMusic();
    // Stopping also discards the pause, so there is nothing left to resume.
    music->ResumeBackMusic();
    EXPECT_FALSE(music->IsPlayingBackMusic());
}

TEST_F(SimpleMusic, FadesRunOnGameTimeAndAZeroTimeIsInstant) {
    music->SetVolum(1, 0.8f);
    music->PlayBackMusic("a");
    music->BackMusicFadeOut(2);
    Time::SetScale(2);
    // Two frames are 0.5 s of real time but 1 s of game time at scale 2, half of the fade: 0.8 *
    // (1 - 1 / 2) = 0.4. The track plays on at 0 afterwards, which lets it be faded in again.
    Quarters(2);
    EXPECT_FLOAT_EQ(music->GetBgMusicVolum(), 0.4f);
    Quarters(4);
    EXPECT_EQ(music->GetBgMusicVolum(), 0);
    EXPECT_TRUE(music->IsPlayingBackMusic());

    music->BackMusicFadeIn(0);
    Frames(1, 0);
    EXPECT_EQ(music->GetBgMusicVolum(), 0.8f);

    music->BackMusicFadeIn(4);
    // Setting the volume ends a running fade. Otherwise the next frame, 0.5 s into the 4 s, would
    // give an eighth of the volume.
    music->SetVolum(1, 0.5f);
    Quarters(1);
    EXPECT_EQ(music->GetBgMusicVolum(), 0.5f);
}

TEST_F(SimpleMusic, IdleSourcesAreReusedButNotALoopsForAOneShot) {
    music->Play2DEffMusic("a", true);
    music->Stop2DEffMusic("a");
    // The idle source left by the loop "a" is passed over for this one-shot, which gets
    // AudioSound1; the loop "c" then takes AudioSound0.
    music->Play2DEffMusic("b", false);
    music->Play2DEffMusic("c", true);
    EXPECT_THAT(SourceNames(), ElementsAre("AudioBgMusic", "AudioSound0", "AudioSound1"));

    Quarters(4);
    EXPECT_TRUE(music->Is2DEffMusicPlaying("c"));
    EXPECT_FALSE(music->Is2DEffMusicPlaying("a") || music->Is2DEffMusicPlaying("b"));
    // "b" has ended, so the first one-shot reuses its source. The second finds none idle, as "c"
    // is still looping, and a fourth source is made.
    music->Play2DEffMusic("a", false);
    EXPECT_THAT(SourceNames(), SizeIs(3));
    music->Play2DEffMusic("a", false);
    EXPECT_THAT(SourceNames(), SizeIs(4));

    music->Play2DEffMusic("missing", false);
    EXPECT_THAT(log.Errors(), Contains("Play2DEffMusic not find sound = missing"));
}

TEST_F(SimpleMusic, ADelayedEffectPlaysOnceUnlessItsPathIsStopped) {
    music->Play2DEffMusic("a", true, 0.5f);
    music->Play2DEffMusic("b", true, 0.5f);
    music->Play2DEffMusic("c", true);
    // Stopping by path also cancels a start that is still waiting, whereas stopping all ends "c"
    // but leaves the waiting "a" to play.
    music->Stop2DEffMusic("b");
    music->Stop2DEffMusicAll();
    Quarters(1);
    EXPECT_THAT(AudioSource::AllVoices(), IsEmpty());
    Quarters(1);
    EXPECT_TRUE(music->Is2DEffMusicPlaying("a"));
    // If the delay repeated every 0.5 s, a further voice would have appeared by now.
    Quarters(3);
    EXPECT_THAT(AudioSource::AllVoices(), SizeIs(1));
}

}  // namespace
}  // namespace vokri
