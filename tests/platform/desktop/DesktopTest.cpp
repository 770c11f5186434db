/*
 * Checks the desktop side of the engine through its visible results: answers to SDK calls,
 * screenshot pixels, window events and mixer channels. Picture tests build a small scene or a few
 * labels and read a screenshot back, with y counted up from the bottom row. Device tests run SDL
 * on its dummy drivers: events go into SDL's queue, are pumped by the window and reach the engine
 * when a frame runs, while audio sources reach the mixer through SoundOutput::Update. Fixture
 * constructors set the screen size or driver variables before a test body creates what depends on
 * them.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/content/AudioClip.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SoundOutput.h"
#include "platform/desktop/Window.h"
#include "platform/device/AudioSource.h"
#include "platform/device/Input.h"
#include "platform/device/Overlay.h"
#include "platform/device/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Graphic.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/WaveFile.h"

namespace vokri::engine {
namespace {

using namespace testing;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kDark{0, 0, 0, 255};

using DesktopHostApp = test::DeviceTest;

TEST_F(DesktopHostApp, RefusesUnknownCallsAndLetsAnswersBeOverridden) {
    Host::Install(std::make_shared<DesktopHost>(DesktopHost::SdkAnswers{{"zel_notchinfo_left", "80"}}));
    const HostObject sdk{"com.velmora.common.AndroidApiSdk"};
    const auto command = [&](const char* name, const char* operation = "", const char* argument = "") {
        // The two trailing empty strings fill up the argument list. The count matters: the same
        // call with a single argument is refused with HostError at the end of this test.
        return sdk.Call<std::string>("sdkCommand", name, operation, argument, "", "");
    };
    EXPECT_EQ(command("zel_notchinfo_left"), "80");
    // Only the left value was supplied above, so this one shows the answer the host gives by
    // itself.
    EXPECT_EQ(command("zel_notchinfo_right"), "0");

    // Set stores a=1 and b=2, Update merges so that b becomes 3 and c=4 is added, and Unset drops
    // a. The result is compared as text, so key order and spacing count as well.
    command("sdk_quelm", "SetSuperProperties", R"({"a": 1, "b": 2})");
    command("sdk_quelm", "UpdateSuperProperties", R"({"b": 3, "c": 4})");
    command("sdk_quelm", "UnsetSuperProperties", "a");
    EXPECT_EQ(command("sdk_quelm", "GetSuperProperties"), R"({"b":3,"c":4})");

    EXPECT_THROW(sdk.Call("ExitGame"), HostError);
    EXPECT_THROW(sdk.Call("sdkCommand", "too few"), HostError);
}

class DesktopPicture : public test::DeviceTest {
protected:
    // Puts the canvas centre at pixel (100, 50), from which the expected coordinates in the tests
    // below are worked out.
    DesktopPicture() { Screen::ReportSize(200, 100); }
};

TEST_F(DesktopPicture, ShowsTexturesUprightBlendedAndClipped) {
    const Ref<Texture2D> flag = CreateAsset<Texture2D>(2, 2, kRed);
    // Rows count upwards, so (0, 1) is the top left texel. One odd corner is enough to reveal a
    // picture that is flipped either way.
    flag->SetPixel(0, 1, kGreen);
    // Without point sampling the texels would blend around the middle of the flag, and (49, 50)
    // would not be pure green.
    flag->filterMode = FilterMode::Point;
    assets["flag"] = flag;
    Spawn(R"({"name": "Canvas", "components": [{"RectTransform": {}}, {"Canvas": {}}], "children": [
        {"name": "Flag", "components": [{"RectTransform": {"anchoredPosition": [-50, 0], "sizeDelta": [40, 40]}},
                                        {"RawImage": {"texture": "flag"}}]},
        {"name": "Veil", "components": [{"RectTransform": {"anchoredPosition": [-30, 0], "sizeDelta": [20, 20]}},
                                        {"Image": {"color": [0, 0, 1, 0.5]}}]},
        {"name": "Mask", "components": [{"RectTransform": {"anchoredPosition": [50, 20], "sizeDelta": [20, 20]}},
                                        {"RectMask": {}}], "children": [
            {"name": "Big", "components": [{"RectTransform": {"sizeDelta": [80, 80]}}, {"Image": {"color": "blue"}}]}]}
    ]})");
    Frames(2);

    SaveScreenshot(data / "shots/first.png");
    const Ref<Texture2D> shot = CreateAsset<Texture2D>(1, 1);
    ASSERT_TRUE(shot->Decode(File::Read(data / "shots/first.png")));
    EXPECT_EQ(shot->Size(), Vector2(200, 100));
    // The flag is centred at (100 - 50, 50) and 40 wide, so it covers 30 to 69 both ways. The mask
    // is centred at (150, 70) and 20 wide, so the blue square of 80 shows only in x 140 to 159 and
    // y 60 to 79. The dark samples lie one pixel outside these edges.
    const std::tuple<int, int, Color32> expected[] = {
        {30, 69, kGreen}, {49, 50, kGreen}, {30, 30, kRed},   {69, 69, kRed},   {29, 69, kDark},
        {30, 70, kDark},  {140, 60, kBlue}, {159, 79, kBlue}, {160, 79, kDark}, {140, 59, kDark}};
    for (const auto& [x, y, color] : expected) EXPECT_EQ(shot->Pixel(x, y), color) << x << ", " << y;
    // The veil covers x 60 to 79 and is drawn after the flag, so half blue over red gives about
    // 128 in both channels.
    EXPECT_NEAR(shot->Pixel(65, 50).r, 128, 3);
    EXPECT_NEAR(shot->Pixel(65, 50).b, 128, 3);
}

/// Two triangles whose common upright edge differs by a rounding error.
struct Kite : Graphic {
    void PopulateMesh(MeshBuilder& mesh) override {
        // The sides share no vertices: their upright edges stand at x = -0.0001 and 0.0001. They
        // also wind in opposite directions, so both halves appear only if neither winding is
        // culled.
        for (const float side : {-1.0f, 1.0f}) {
            const int first = mesh.VertexCount();
            for (const Vector2& corner : {Vector2(side * 1e-4f, -40), Vector2(side * 1e-4f, 40), Vector2(side * 40, 0)})
                mesh.AddVertex(corner, kRed, {});
            mesh.AddTriangle(first, first + 1, first + 2);
        }
    }
};

TEST_F(DesktopPicture, LeavesNoCrackBetweenTriangles) {
    Make<Kite>("Kite", Make<Canvas>()->GetTransform());
    Frames(1);
    const Ref<Texture2D> shot = TakeScreenshot();
    // The seam falls at x = 100, in the middle of the sampled range.
    for (int x = 90; x < 110; ++x) EXPECT_EQ(shot->Pixel(x, 50), kRed) << x;
}

TEST_F(DesktopPicture, StacksOverlayLabelsFromTheTopAtTheirSize) {
    Overlay::Add({.text = "<size=40>国</size>", .color = ToColor(kRed)});
    Overlay::Add({.text = "国", .color = ToColor(kGreen)});
    // No frame may run between adding the labels and this shot, since labels last only until the
    // next frame.
    const Ref<Texture2D> shot = TakeScreenshot();

    std::vector<int> redRows, greenRows;
    // Rows are visited from the bottom up, so front() is the lowest lit row of a label and back()
    // the highest.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (shot->Pixel(x, y).r > 128) redRows.push_back(y);
            if (shot->Pixel(x, y).g > 128) greenRows.push_back(y);
        }
    ASSERT_FALSE(redRows.empty() || greenRows.empty());
    EXPECT_NEAR(redRows.back() - redRows.front(), 35, 6);
    EXPECT_GT(redRows.front(), greenRows.back());
}

class DesktopDevices : public test::WorldTest {
protected:
    // SDL reads these variables when its subsystems start, so they must be set before a Window or
    // SoundOutput exists. The tests then need neither a display nor a sound card.
    DesktopDevices() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(DesktopDevices, TheWindowFeedsInputAndSharesItsSizeWithTheScreen) {
    Window window("Test");
    const auto frameWith = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        window.PumpEvents();
        Frames(1);
        window.Present();
    };

    // SDL counts y downwards from the top and the engine upwards from the bottom: on a screen 720
    // high, 19 becomes 720 - 1 - 19 = 700.
    frameWith(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 5, .y = 19}});
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(0, TouchPhase::Began, Vector2(5, 700), _)));
    frameWith({.motion = {.type = SDL_MOUSEMOTION, .x = 8, .y = 19}});
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(0, TouchPhase::Moved, _, Vector2(3, 0))));
    frameWith({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_BACKSPACE}}});
    EXPECT_THAT(Input::Keystrokes(), ElementsAre(FieldsAre(Key::Backspace, "")));

    // SDL numbers windows from 1, so this is the one opened above.
    SDL_Window* native = SDL_GetWindowFromID(1);
    SDL_SetWindowSize(native, 800, 600);
    frameWith({});
    EXPECT_EQ(Screen::Size(), Vector2(800, 600));
    // Size travels both ways: the resize above changed the screen, and turning the screen now has
    // to change the window from 800x600 to 600x800.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    frameWith({});
    int width = 0;
    SDL_GetWindowSize(native, &width, nullptr);
    EXPECT_EQ(width, 600);

    frameWith({.type = SDL_QUIT});
    EXPECT_TRUE(world.IsQuitRequested());
}

TEST_F(DesktopDevices, TheMixerFollowsTheAudioSources) {
    SoundOutput output;
    const Ref<AudioSource> source = Make<AudioSource>();
    source->SetClip(CreateAsset<AudioClip>(0.5f, ToBytes(test::WaveFile(0.5f))));
    source->SetLooping(true);
    source->SetVolume(0.5f);
    source->Play();
    // The claimed nine seconds keep this undecodable voice listed during both updates, which must
    // still produce a single warning and no channel.
    source->PlayOnce(CreateAsset<AudioClip>(9.0f, ToBytes("not a sound")));
    output.Update();
    output.Update();
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Passing -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_THAT(log.Warnings(), SizeIs(1));

    source->Pause();
    output.Update();
    EXPECT_TRUE(Mix_Paused(0));
    source->Play();
    output.Update();
    EXPECT_FALSE(Mix_Paused(0));

    DestroyImmediate(source->Object());
    output.Update();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DesktopDevices, ASourcePausedBeforeTheMixerOpensStartsPaused) {
    const Ref<AudioSource> source = Make<AudioSource>();
    source->SetClip(CreateAsset<AudioClip>(0.1f, ToBytes(test::WaveFile(0.1f))));
    source->Play();
    source->Pause();
    SoundOutput output;
    output.Update();
    // Mix_Playing counts paused channels too, so the voice holds a channel although it is silent.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(Mix_Paused(0));
}

}  // namespace
}  // namespace vokri::engine
