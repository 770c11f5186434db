/*
 * Runs the start script with no display and checks that arguments it cannot serve end it with
 * status 2 and a message that tells what to pass.
 */
#include <gmock/gmock.h>

#include "tests/support/Command.h"

namespace vokri {
namespace {

using testing::AllOf;
using testing::FieldsAre;
using testing::HasSubstr;

/// Without a display. A slip is found before anything is built, so these take no time.
test::CommandResult RunHeadless(const std::vector<std::string>& arguments) {
    // `env -u` removes both display variables from the child alone, so a desktop machine gives the
    // same result.
    std::vector<std::string> command{"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", SOURCE_FOLDER "/scripts/run"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::RunCommand(command);
}

TEST(RunScript, SaysAtOnceThatAnotherSceneNeedsADisplayOrAScript) {
    // The value is tried as an argument of its own and after an equals sign.
    for (const auto& arguments : {std::vector<std::string>{"--scene", "GalleryWidgets"}, {"--scene=GalleryScroll"}}) {
        EXPECT_THAT(RunHeadless(arguments),
                    FieldsAre(2, AllOf(HasSubstr("needs a display, or a script"),
                                       HasSubstr("--script sample/Gallery.script"), HasSubstr("vokri-player --help"))));
    }
    EXPECT_THAT(RunHeadless({"--scene"}), FieldsAre(2, HasSubstr("--scene needs a value")));
}

}  // namespace
}  // namespace vokri
