/*
 * Checks the step scripts that drive the player, first in this process and then in the real
 * program. The tests on Scripts build objects in a test world, run a Script frame by frame and
 * look at the clicks or the failure text. Those on ScriptedPlayer start PLAYER with a form scene,
 * let the script take screenshots, and judge the pictures by single pixels and by counts of inked
 * ones. A headless run also serves as the yardstick for a run in a real window.
 */
#include "apps/player/Script.h"

#include "platform/base/Text.h"
#include "platform/content/Template.h"
#include "platform/content/Texture.h"
#include "platform/ui/controls/Button.h"
#include "tests/support/Process.h"
#include "tests/support/UiTest.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
namespace {

using namespace engine;
using player::Script;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;
using testing::ThrowsMessage;

using Scripts = UiTest;

TEST_F(Scripts, ABadLineIsReportedWithItsNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"jump High", "there is no step \"jump\""},
        {"click", "PATH is missing"},
        {"click Item 1", "\"1\" is left over"},
        {"wait \"Item 1", "a quote is not closed"},
        {"type Name ", "TEXT is missing"},
        {"drag List 5", "DY is missing"},
        {"frames many", "N must be a whole number, not \"many\""},
        {"frames -1", "N must not be negative"},
    };
    for (const auto& [line, problem] : cases) {
        const std::string text = "# A note\r\n\r\nframes 1\r\n" + line;
        EXPECT_THAT([&] { Script(text, "steps", {}); }, ThrowsMessage<FormatError>("steps, line 4: " + problem));
    }
}

TEST_F(Scripts, AClickWaitsForWholeNamesAndLandsOnWhatIsTopmost) {
    std::vector<std::string> clicked;
    const auto addButton = [&](std::string name, float x, const Ref<Transform>& parent = nullptr) {
        const auto button = MakePanel(name, {50, 50}, parent)->AddComponent<Button>();
        button->GetRectTransform()->SetAnchoredPosition({x, 0});
        button->onClick.Add([&clicked, name] { clicked.push_back(name); });
        return button->Object();
    };
    // A decoy: "MyList/Item 1" ends with the text "List/Item 1", but a path has to match whole
    // names, so this active button must not be clicked.
    addButton("Item 1", -100, MakeRect("MyList", {1, 1}));
    const auto late = addButton("Item 1", 0, MakeRect("List", {1, 1}));
    late->SetActive(false);
    addButton("Below", 100);
    addButton("Cover", 100);

    // Cover was added after Below at the same place and lies on top, so "click Below" is answered
    // by Cover. The step after quit must not run, or Cover would be in the list twice.
    Script script("click \"List/Item 1\"\nclick Below\nquit\nclick Cover", "steps", {});
    script.Start();
    Frames(10);
    EXPECT_THAT(clicked, ElementsAre());
    late->SetActive(true);
    Frames(10);
    EXPECT_THAT(clicked, ElementsAre("Item 1", "Cover"));
    EXPECT_TRUE(script.IsDone() && world.IsQuitRequested());
    EXPECT_EQ(script.Failure(), std::nullopt);
}

TEST_F(Scripts, AnObjectThatNeverComesEndsTheRunSayingHowMuchOfItsPathIsThere) {
    constexpr std::string_view kTally = R"({"name": "Tally", "children": [
      {"name": "Title"},
      {"name": "Done", "active": false, "children": [{"name": "Echo"}]}
    ]})";
    Instantiate(ReadTemplate(kTally, "Tally.template"), root);
    // A path may start below the root: "Title/Text" is followed from Title, inside the canvas. The
    // message tells how far the path went and then names what is there instead, or which object on
    // it is inactive.
    const std::pair<std::string, std::string> cases[] = {
        {"Tally/Title",
         "no object is named \"Tally\"; the roots are \"Canvas\", \"EventSystem\"; a copy of a template is named "
         "\"Name(Clone)\", as \"Canvas/Tally(Clone)\" is"},
        {"Canvas/Tally",
         "\"Canvas\" has no child \"Tally\"; its children are \"Tally(Clone)\"; a copy of a template "
         "is named \"Name(Clone)\", as \"Canvas/Tally(Clone)\" is"},
        {"Tally(Clone)/Count", "\"Canvas/Tally(Clone)\" has no child \"Count\"; its children are \"Title\", \"Done\""},
        {"Title/Text", "\"Canvas/Tally(Clone)/Title\" has no child \"Text\"; it has no children"},
        {"Done/Echo", "\"Canvas/Tally(Clone)/Done/Echo\" is there, but \"Canvas/Tally(Clone)/Done\" is inactive"},
        {"Done", "\"Canvas/Tally(Clone)/Done\" is there, but inactive"},
    };
    for (const auto& [path, why] : cases) {
        Script script("frames 2\nwait " + path, "steps", {.patience = 0});
        script.Start();
        ASSERT_TRUE(StepUntil([&] { return script.IsDone(); }));
        EXPECT_THAT(script.Failure(), Optional("steps, line 2: \"" + path + "\" never became active: " + why));
    }
    EXPECT_TRUE(world.IsQuitRequested());
}

/// Runs the real player on a screen with a nine-slice panel, Chinese text, a masked list, an input field and a button.
/// The button shows a box that repeats what was typed.
class ScriptedPlayer : public WorldTest {
protected:
    static constexpr Color32 kBackdrop{0x20, 0x30, 0x40, 255}, kRim{160, 100, 40, 255}, kPaper{240, 230, 200, 255};
    static constexpr Color32 kSecondRow{0x40, 0xA0, 0x40, 255}, kThirdRow{0x40, 0x40, 0xC0, 255};
    static constexpr Color32 kDoneBox{0, 0x60, 0x60, 255};

    ScriptedPlayer() {
        // 32 x 32, with a rim of 8 that leaves its corners clear.
        const Ref<Texture2D> frame = CreateAsset<Texture2D>(32, 32, kPaper);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // A pixel in both a side strip and an end strip is a corner: (4, 4) stays clear,
                // (4, 16) is rim and (16, 16) paper.
                const bool side = x < 8 || x >= 24, end = y < 8 || y >= 24;
                if (side || end) frame->SetPixel(x, y, side && end ? Color32() : kRim);
            }
        folder.Write("package/resources/scenes/frame.png", frame->EncodePng());
        folder.Write("package/resources/scenes/frame.png.settings", R"({"sprite": {"border": [12, 12, 12, 12]}})");
        folder.Write("package/resources/scenes/Form.scene", File::Read(FORM_SCENE));
    }

    /// "@" in the script stands for the test's folder.
    std::vector<std::string> Command(const std::string& script, bool headless = true) {
        const std::string file = folder.Write("steps.txt", Replace(script, "@", folder.Path()));
        std::vector<std::string> command{PLAYER,    "--package", folder / "package", "--data", folder / "data",
                                         "--scene", "Form",      "--script",         file};
        if (headless) command.insert(command.end(), {"--headless", "--fps", "0"});
        return command;
    }

    void PlayHeadless(const std::string& script) {
        ChildProcess player(Command(script));
        ASSERT_EQ(player.Wait(), 0) << player.Output();
    }

    Ref<Texture2D> Picture(const std::string& name) {
        const Ref<Texture2D> picture = CreateAsset<Texture2D>(0, 0);
        EXPECT_TRUE(picture->Decode(File::Read(folder / name)));
        return picture;
    }

    /// How many pixels of the area are not of that colour.
    static int Ink(const Ref<Texture2D>& picture, Rect area, Color32 background) {
        int count = 0;
        for (int y = area.y; y < area.YMax(); ++y)
            for (int x = area.x; x < area.XMax(); ++x) count += picture->Pixel(x, y) != background;
        return count;
    }
    // The area lies where the box repeats the typed text, so whatever is not of the box's colour
    // there counts as text.
    static int EchoInk(const Ref<Texture2D>& picture) { return Ink(picture, {670, 190, 300, 80}, kDoneBox); }

    TempFolder folder;
};

TEST_F(ScriptedPlayer, DrawsTheScreenAndAnswersDragsTypingAndClicksWithoutADisplay) {
    PlayHeadless(R"(wait Panel
                    screenshot @/before.png
                    drag List 0 150
                    type Panel/Name 李白 Li Bai
                    click Confirm
                    wait Done
                    screenshot @/after.png
                    quit)");
    const Ref<Texture2D> before = Picture("before.png"), after = Picture("after.png");

    // The panel's lower-left corner is at (240, 80), and its rim is as thick as in the sprite.
    EXPECT_EQ(before->Pixel(244, 84), kBackdrop);
    // Counted from the panel's left edge at x = 240, 244 is 4 pixels in and so on the rim of 8;
    // 251 is 11 in, past the rim but within the border of 12, which shows that the edge was not
    // scaled.
    EXPECT_EQ(before->Pixel(244, 360), kRim);
    EXPECT_EQ(before->Pixel(251, 360), kPaper);
    EXPECT_GT(Ink(before, {440, 555, 400, 50}, kPaper), 2000) << "the title";

    // The list ends at y = 130, and the mask cuts its last row off there.
    EXPECT_EQ(before->Pixel(320, 135), kThirdRow);
    EXPECT_EQ(before->Pixel(320, 125), kPaper);
    EXPECT_EQ(before->Pixel(320, 250), kSecondRow);
    // y grows upwards, so the drag by 150 lifts the rows, and the third one now shows where the
    // second was.
    EXPECT_EQ(after->Pixel(320, 250), kThirdRow);

    EXPECT_EQ(before->Pixel(665, 185), kPaper);
    EXPECT_EQ(after->Pixel(665, 185), kDoneBox);
    EXPECT_GT(EchoInk(after), 500);
}

TEST_F(ScriptedPlayer, ARealWindowAnswersTheMouseAndTheKeyboardAsAScriptWould) {
    PlayHeadless("type Name Li Bai\nclick Confirm\nscreenshot @/scripted.png\nquit");

    ChildProcess server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    std::string display;
    ASSERT_TRUE(WaitUntil([&] {
        // Xvfb picks a free display and writes its number to standard output, because of
        // -displayfd 1; other lines are passed over. "99" gives DISPLAY=:99.
        for (const std::string& line : SplitLines(server.Output()))
            if (!line.empty() && IsDigit(line[0])) display = "DISPLAY=:" + line;
        return !display.empty();
    })) << server.Output();

    // Opening a window loads the system's message bus library, which keeps one block to the end.
    const std::string knownLeaks = folder.Write("leaks.txt", "leak:libdbus-1.so\n");
    // This script only waits and takes pictures; ready.png is the sign that the panel is up and
    // the mouse and keyboard input may begin.
    ChildProcess player(Command("wait Panel\nscreenshot @/ready.png\nwait Done\nscreenshot @/worked.png\nquit", false),
                        {display, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                         "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=suppressions=" + knownLeaks});
    ASSERT_TRUE(WaitUntil([&] { return File::Exists(folder / "ready.png"); })) << player.Output();
    // The typed "!" is taken back with BackSpace, which leaves "Li Bai" as in the scripted run and
    // tries a key that is not text. xdotool counts y from the top.
    const std::vector<std::string> gestures[] = {
        {"xdotool", "search", "--name", "^Vokri$", "windowfocus", "--sync"},
        {"xdotool", "mousemove", "820", "220", "click", "1", "type", "--delay", "50", "Li Bai!"},
        {"xdotool", "key", "BackSpace", "mousemove", "820", "330", "click", "1"},
    };
    for (const std::vector<std::string>& gesture : gestures) ASSERT_EQ(ChildProcess(gesture, {display}).Wait(), 0);

    ASSERT_EQ(player.Wait(), 0) << player.Output();
    // Equal counts of inked pixels stand for equal text in the box.
    EXPECT_EQ(EchoInk(Picture("worked.png")), EchoInk(Picture("scripted.png")));
}

TEST_F(ScriptedPlayer, ABadScriptIsRefusedAndAFailedStepFailsTheRun) {
    ChildProcess refused(Command("frames 1\nleap"));
    EXPECT_EQ(refused.Wait(), 2);
    EXPECT_THAT(refused.Output(), HasSubstr("steps.txt, line 2"));

    // A step that fails while the script runs gives 1, unlike a script that cannot be read, which
    // gives 2.
    ChildProcess failed(Command("click EventSystem\nquit"));
    EXPECT_EQ(failed.Wait(), 1);
    EXPECT_THAT(failed.Output(), HasSubstr("line 1: \"EventSystem\" has no rectangle"));
}

}  // namespace
}  // namespace vokri::test
