/*
 * Checks input, screen, overlay labels, stored preferences and the bridge to the host. Injected
 * input waits in a queue, and a frame takes from it only what can be shown together, so a press
 * and its release land in different frames. Preference tests go through a real file in the data
 * folder, and Reload proves that values come from there and not from memory. Host tests look at
 * the calls recorded by the fixture's host, the answers it gives back and the frame in which its
 * messages arrive.
 */
#include "tests/support/DeviceTest.h"
#include "tests/support/Intruders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/device/Input.h"
#include "platform/device/Overlay.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"

namespace vokri::engine {
namespace {

using namespace testing;

using DeviceInput = test::WorldTest;

TEST_F(DeviceInput, AQuickClickIsAPressAndThenAReleaseEachAtItsOwnPlace) {
    // The first frame takes the move and the press and leaves the second move queued behind them.
    // Otherwise the press would be seen at (40, 20), where the release belongs.
    Input::InjectMouseMove({10, 20});
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseMove({40, 20});
    Input::InjectMouseButton(MouseButton::Left, false);
    EXPECT_FALSE(Input::IsMouseHeld());

    Frames(1);
    EXPECT_TRUE(Input::MouseWentDown() && Input::IsMouseHeld() && !Input::MouseWentUp());
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    Frames(1);
    EXPECT_TRUE(Input::MouseWentUp() && !Input::IsMouseHeld() && !Input::MouseWentDown());
    EXPECT_EQ(Input::MouseDelta(), Vector2(30, 0));
    // The axes are the pixel delta scaled by a tenth: 30 pixels give 3.
    EXPECT_FLOAT_EQ(Input::MouseAxes().x, 3);
    Frames(1);
    EXPECT_FALSE(Input::MouseWentUp());
    EXPECT_EQ(Input::MouseDelta(), Vector2());
}

TEST_F(DeviceInput, FramesThatNobodyReadStillPass) {
    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectWheel({0, 1});
    // Nothing is queried during these frames, so the one-frame values must expire as frames pass,
    // not when they are read. The held state stays until a release.
    Frames(3);
    EXPECT_TRUE(Input::IsMouseHeld(MouseButton::Right));
    EXPECT_FALSE(Input::MouseWentDown(MouseButton::Right));
    EXPECT_EQ(Input::Wheel(), Vector2());
}

TEST_F(DeviceInput, FingersGoThroughTheirPhasesAndOnlyTheFirstDrivesTheMouse) {
    using enum TouchPhase;
    // Finger 9 never began, so its move is dropped and it appears in none of the lists below.
    Input::InjectTouch(9, Moved, {1, 1});
    Input::InjectTouch(7, Began, {10, 10});
    Input::InjectTouch(3, Began, {90, 90});
    // These moves wait behind the finger's own Began and are then merged into one: from x = 10 to
    // 15, a delta of 5.
    Input::InjectTouch(7, Moved, {12, 10});
    Input::InjectTouch(7, Moved, {15, 10});

    Frames(1);
    EXPECT_THAT(Input::Touches(),
                ElementsAre(FieldsAre(7, Began, Vector2(10, 10), Vector2()), FieldsAre(3, Began, _, _)));
    EXPECT_TRUE(Input::MouseWentDown());
    Frames(1);
    EXPECT_THAT(Input::Touches(),
                ElementsAre(FieldsAre(7, Moved, Vector2(15, 10), Vector2(5, 0)), FieldsAre(3, Stationary, _, _)));

    // A finger that is cancelled stays listed for one frame. Its new place must not move the
    // mouse, which finger 7 still drives.
    Input::InjectTouch(3, Canceled, {80, 80});
    Frames(1);
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(7, Stationary, _, Vector2()), FieldsAre(3, Canceled, _, _)));
    EXPECT_TRUE(Input::IsMouseHeld());
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 10));

    Input::InjectTouch(7, Ended, {15, 10});
    // The system may reuse a finger's id at once. The new touch waits a frame, so that the end of
    // the old one is not lost.
    Input::InjectTouch(7, Began, {50, 50});
    Frames(1);
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(7, Ended, _, _)));
    EXPECT_TRUE(Input::MouseWentUp());
    Frames(1);
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(7, Began, Vector2(50, 50), _)));
}

TEST_F(DeviceInput, TypingKeepsItsOrderAndWaitsForTheClickBeforeIt) {
    Input::InjectMouseButton(MouseButton::Left, true);
    // Keystrokes queued after a click wait for the next frame, so text typed after clicking a
    // field arrives once the click has been handled.
    Input::InjectText("你");
    Input::InjectKey(Key::Backspace);
    Frames(1);
    EXPECT_THAT(Input::Keystrokes(), IsEmpty());
    Frames(1);
    EXPECT_THAT(Input::Keystrokes(), ElementsAre(FieldsAre(Key::None, "你"), FieldsAre(Key::Backspace, "")));
    Frames(1);
    EXPECT_THAT(Input::Keystrokes(), IsEmpty());
}

TEST_F(DeviceInput, TheGyroscopeReadsZeroWhileOff) {
    Input::InjectRotationRate({1, 2, 3});
    Frames(2);
    EXPECT_EQ(Input::RotationRate(), Vector3());
    Input::SetGyroscopeEnabled(true);
    // The rate reported while off was kept, so switching on shows it without another report or
    // frame.
    EXPECT_EQ(Input::RotationRate(), Vector3(1, 2, 3));
}

using DeviceScreen = test::WorldTest;

TEST_F(DeviceScreen, TurningSwapsTheSidesAndRotationFollowsOnlyWhereAllowed) {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 720, 1280}));
    Screen::ReportHeldOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);

    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::AllowedRotations().portrait = false;
    // The order matters: the first entry turns the screen, then a forbidden orientation and one
    // that names no side must both leave it there.
    for (const auto held :
         {DeviceOrientation::LandscapeRight, DeviceOrientation::Portrait, DeviceOrientation::FaceUp}) {
        Screen::ReportHeldOrientation(held);
        EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeRight);
    }

    // A zero side is refused as a whole: the size stays as it was, and one error is logged.
    Screen::SetResolution(0, 360, false);
    EXPECT_EQ(Screen::Size(), Vector2(1280, 720));
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(DeviceScreen, OverlayLabelsLastOneFrame) {
    Overlay::Add({"FPS:30"});
    EXPECT_THAT(Overlay::Labels(), SizeIs(1));
    Frames(1);
    EXPECT_THAT(Overlay::Labels(), IsEmpty());
}

using StoredPreferences = test::DeviceTest;

TEST_F(StoredPreferences, WhatWasSavedComesBackExactlyAndTyped) {
    // The length is given because the text contains a zero byte: three bytes for the character,
    // then newline, quote, zero and 0xff make 7. The last byte is not valid UTF-8, which JSON text
    // cannot hold as it is.
    const std::string awkward("名\n\"\0\xff", 7);
    Preferences::SetInt("count", -7);
    Preferences::SetFloat("rate", 0.1f);
    Preferences::SetFloat("whole", 2);
    Preferences::SetFloat("endless", kInfinity);
    Preferences::SetString("name", "张三");
    Preferences::SetString("awkward", awkward);
    Preferences::SetInt("gone", 1);
    Preferences::Remove("gone");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("rate"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("endless"), kInfinity);
    EXPECT_EQ(Preferences::GetString("name"), "张三");
    EXPECT_EQ(Preferences::GetString("awkward"), awkward);
    // A stored float stays a float even when its value is whole, so asking for an int gives the
    // default 9 and not 2.
    EXPECT_EQ(Preferences::GetInt("whole", 9), 9);
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");
    EXPECT_FALSE(Preferences::Has("gone") || Preferences::Has("unsaved"));

    struct stat status;
    ASSERT_EQ(stat((data / "preferences.json").c_str(), &status), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(StoredPreferences, ADamagedFileIsSetAsideAndNotQuoted) {
    const std::string damaged = R"({"login": "secret)";
    data.Write("preferences.json", damaged);
    // There is no Reload here, so using the preferences must itself load the damaged file, move it
    // aside and still leave room for a fresh save.
    Preferences::SetInt("count", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(data.Read("preferences.json.bad"), damaged);
    // Exactly one error is logged, and it must not repeat the file's content, which may be
    // private.
    EXPECT_THAT(log.Errors(), ElementsAre(Not(HasSubstr("secret"))));
}

TEST_F(StoredPreferences, WhatIsNotARegularFileIsSetAsideUnread) {
    const std::string file = data / "preferences.json";
    for (const auto& [what, type, put] : test::kIntruders) {
        SCOPED_TRACE(what);
        log.Clear();
        // Clears the regular file saved by the previous round, so that the next intruder can take
        // its place.
        File::Remove(file);
        put(file);
        Preferences::Reload();
        EXPECT_EQ(log.Count("cannot be read"), 1);
        // symlink_status does not follow links, so a link must itself have been moved, not what it
        // points to.
        EXPECT_EQ(std::filesystem::symlink_status(file + ".bad").type(), type);
        Preferences::SetInt("count", 1);
        EXPECT_TRUE(Preferences::Save());
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("count"), 1);
        File::Remove(file + ".bad");
    }
}

TEST_F(StoredPreferences, AFailedSaveIsReportedAndCanBeRepeated) {
    app.dataFolder = data / "later";
    Preferences::SetInt("count", 1);
    EXPECT_FALSE(Preferences::Save());
    Folder::Create(app.dataFolder);
    // Nothing is set again before this call, so the failed save must have kept its changes
    // pending.
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

using HostBridge = test::DeviceTest;

TEST_F(HostBridge, NullIsToldFromEmptyAndOtherTypesAreRefused) {
    const HostObject api{"Api"};
    // The host has no answer yet. A plain string turns that into "", and only the optional can
    // tell it from a real empty answer.
    EXPECT_EQ(api.Call<std::string>("Name", "text", 2, true), "");
    EXPECT_THAT(host.calls[0].arguments,
                ElementsAre(VariantWith<std::string>("text"), VariantWith<int>(2), VariantWith<bool>(true)));
    EXPECT_EQ(api.Call<std::optional<std::string>>("Name"), std::nullopt);
    host.Answer("Name", "");
    EXPECT_EQ(api.Call<std::optional<std::string>>("Name"), "");
    // The answer is now a string, which is not converted to an int.
    EXPECT_THROW(api.Call<int>("Name"), HostError);

    Host::Install(nullptr);
    EXPECT_THROW(api.Call("Name"), HostError);
}

struct Inbox : Component {
    // Registers the method under the name by which SendMessage finds it.
    static void Describe(Type<Inbox>& type) { type.Base<Component>().Method("Receive", &Inbox::Receive); }
    void Receive(const std::string& text) { texts.push_back(text); }
    std::vector<std::string> texts;
};

TEST_F(HostBridge, MessagesArriveInTheNextFrame) {
    const Ref<Inbox> inbox = Make<Inbox>("Main");
    Host::SendMessage("Main", "Receive", "hello");
    EXPECT_THAT(inbox->texts, IsEmpty());
    Frames(1);
    EXPECT_THAT(inbox->texts, ElementsAre("hello"));
}

}  // namespace
}  // namespace vokri::engine
