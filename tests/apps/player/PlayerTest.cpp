/*
 * Runs the PLAYER program as a separate process and checks its exit status and a part of its
 * output. Status 3 stands for a run that exceeded its time, 2 for bad arguments, scenes or
 * settings, and 0 for the help text. Play supplies a small package, a data folder and an
 * environment without a display, so that a test only adds the arguments it is about.
 */
#include <gmock/gmock.h>

#include "tests/support/Command.h"
#include "tests/support/TempFolder.h"

namespace vokri {
namespace {

using namespace testing;
using Arguments = std::vector<std::string>;

class PlayerProgram : public Test {
protected:
    PlayerProgram() { folder.Write("package/resources/scenes/StartUpScene.scene", R"({"objects": []})"); }

    /// Without a display.
    test::CommandResult Play(const Arguments& more, const char* package = "package", const char* data = "data") {
        Arguments all{"env",  "-u",        "DISPLAY",        "-u",     "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR",
                      PLAYER, "--package", folder / package, "--data", folder / data};
        all.insert(all.end(), more.begin(), more.end());
        return test::RunCommand(all);
    }

    static auto Ends(int status, const char* message) { return FieldsAre(status, HasSubstr(message)); }

    test::TempFolder folder;
};

TEST_F(PlayerProgram, GivesUpWithStatus3HavingMadeItsDataFolder) {
    // The answers probe the split at "=": the text of "a" holds another "=", and that of "c" is
    // empty, yet both must be accepted.
    EXPECT_THAT(
        Play({"--headless", "--fps", "0", "--timeout", "0.05", "--sdk-answer", "a={\"b\"=1}", "--sdk-answer", "c="}),
        Ends(3, "giving up"));
    EXPECT_TRUE(engine::Folder::Exists(folder / "data/sdcard"));
}

TEST_F(PlayerProgram, ItsOwnTimeOutNamesTheStepStillPendingAndWhy) {
    folder.Write("package/resources/scenes/Hall.scene", R"({"objects": [{"name": "Hallo"}]})");
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\nwait Hall/Greet",
         R"(line 2: "Hall/Greet" never became active: no object is named "Hall"; the roots are "Hallo")"},
        {"frames 100000", "line 1: frames 100000"},
    };
    for (const auto& [script, step] : cases) {
        const std::string file = folder.Write("steps.txt", script);
        const std::string message = "giving up after 0.3 seconds; the script is still at " + file + ", " + step;
        EXPECT_THAT(Play({"--headless", "--scene", "Hall", "--script", file, "--timeout", "0.3"}),
                    Ends(3, message.c_str()));
    }
}

TEST_F(PlayerProgram, SaysWhatIsWrongWithStatus2) {
    folder.Write("package/resources/scenes/Faulty.scene",
                 R"({"objects": [{"name": "A", "components": [{"Nonsense": {}}]}]})");
    folder.Write("broken/settings.json", "{");
    // The last case leaves out --headless, and Play has removed the display variables, so opening
    // the window is what fails.
    const std::pair<Arguments, const char*> cases[] = {
        {{"--colour"}, "--colour"},
        {{"--fps", "-1"}, "--fps"},
        {{"--fps", "fast"}, "--fps"},
        {{"--timeout", "0"}, "--timeout"},
        {{"--sdk-answer", "yes"}, "NAME=TEXT"},
        {{"--headless", "--scene", "Faulti"}, "no scene \"Faulti\"; the scenes are \"Faulty\", \"StartUpScene\""},
        {{"--headless", "--scene", "Faulty"}, "Nonsense"},
        {{"--timeout", "1"}, "cannot open a window"},
    };
    for (const auto& [arguments, message] : cases) EXPECT_THAT(Play(arguments), Ends(2, message));
    EXPECT_THAT(Play({}, "absent"), Ends(2, "absent"));
    // A data folder whose parent does not exist is refused, whereas a plain absent one is made, as
    // the first test shows.
    EXPECT_THAT(Play({}, "package", "absent/data"), Ends(2, "absent/data"));
    EXPECT_THAT(Play({}, "broken"), Ends(2, "settings.json"));
    EXPECT_THAT(test::RunCommand({PLAYER}), Ends(2, "--package"));
}

TEST_F(PlayerProgram, HelpIsNoError) {
    EXPECT_THAT(test::RunCommand({PLAYER, "--help"}), Ends(0, "--sdk-answer"));
}

}  // namespace
}  // namespace vokri
