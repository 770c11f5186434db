// The pages' commands, run as a newcomer runs them: in one shell, from the root of a clone that has been built.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/base/Text.h"
#include "platform/io/File.h"
#include "tests/support/Process.h"

namespace vokri {
namespace {

using namespace testing;
namespace File = engine::File;

/// The blocks of a page that are marked as `language`, or all of its marked blocks, in their order.
std::vector<std::string> BlocksOf(const std::string& page, std::string_view language = {}) {
    std::vector<std::string> blocks;
    std::optional<std::string> block;
    for (const std::string& line : engine::SplitLines(File::ReadText(SOURCE_FOLDER "/docs/" + page))) {
        if (!block && line.size() > 3 && line.starts_with("```") && (language.empty() || line.substr(3) == language)) {
            block.emplace();
        } else if (block && line == "```") {
            blocks.push_back(*std::exchange(block, std::nullopt));
        } else if (block) {
            *block += line + "\n";
        }
    }
    return blocks;
}

/// The blocks of shell commands of a page, in their order.
std::vector<std::string> CommandsOf(const std::string& page) {
    return BlocksOf(page, "sh");
}

size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class Pages : public Test {
protected:
    /// A clone of the sources whose build/ is this build, and a home of its own.
    Pages() {
        namespace fs = std::filesystem;
        engine::Folder::Create(folder / "clone");
        for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE_FOLDER))
            if (entry.path().filename() != "build")
                fs::create_symlink(entry.path(), folder / "clone" / entry.path().filename());
        fs::create_symlink(BUILD_FOLDER, folder / "clone/build");
        engine::Folder::Create(folder / "home");
    }

    /// Stops at the first command that fails, and gives up after `seconds`.
    std::string RunShell(const std::string& commands, double seconds) {
        const std::string script = folder.Write("commands.sh", "set -euxo pipefail\n" + commands);
        test::ChildProcess shell({"env", "-C", folder / "clone", "bash", script},
                                 {"HOME=" + folder / "home", fmt::format("PORT={}", test::FreePort())});
        const std::optional<int> status = shell.Wait(seconds);
        EXPECT_EQ(status, 0) << shell.Output();
        return shell.Output();
    }

    test::TempFolder folder;
};

TEST_F(Pages, TheTutorialBuildsPublishesAndPlaysAModuleWithASecondSceneAndTheContentCommandsWorkOnIt) {
    const std::vector<std::string> tutorial = CommandsOf("logic.md");
    ASSERT_GE(tutorial.size(), 5u);
    std::string commands = engine::Join(tutorial, "");
    // Playing twice in a row finds the servers' port free and starts afresh each time.
    commands += tutorial.back();
    commands += "cd $app\n" + engine::Join(CommandsOf("content.md"), "");

    const std::string output = RunShell(commands, 170);
    EXPECT_EQ(CountOf(output, "\n[info] Hello: the first update\n"), 2) << output;
    EXPECT_EQ(CountOf(output, "\n[info] Hello: the button was pressed\n"), 2) << output;
    EXPECT_TRUE(File::Exists(folder / "home/mygame/hello.png"));
    EXPECT_TRUE(File::Exists(folder / "home/mygame/finale.png")) << "the second scene never came";
    EXPECT_THAT(File::ReadText(folder / "home/mygame/types.txt"), HasSubstr("\nengine.Button (component)\n"));
}

TEST_F(Pages, TheWiringExampleOpensItsSecondSceneByAButtonAndItsThirdAtTheEndOfATweenAsThePageShowsIt) {
    RunShell("docs/examples/wiring/play\n", 150);
    EXPECT_TRUE(File::Exists(folder / "home/wiring/third.png")) << "the third scene never came";

    const std::vector<std::string> shown = BlocksOf("content.md");
    const std::string example = SOURCE_FOLDER "/docs/examples/wiring";
    for (const std::string& file : engine::Folder::Files(example, engine::Folder::Depth::All))
        EXPECT_THAT(shown, Contains(File::ReadText(example + "/" + file))) << file << " is not on the page as it is";
}

}  // namespace
}  // namespace vokri
