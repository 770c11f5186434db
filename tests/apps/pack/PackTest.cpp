/*
 * Checks the packer from both sides: the library functions that build and publish content and make
 * keys, and the PACK program run as a separate process. The fixture gives each test a temporary
 * folder with generated settings already loaded. A test typically writes a small module into that
 * folder, builds or publishes it, and compares the files, lists and zip entries that come out. Bad
 * content must be refused with a message that names the file, and several tests of the program
 * also demand that no output is left behind.
 */
#include "apps/pack/Pack.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/base/Errors.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/Zip.h"
#include "tests/support/Command.h"
#include "tests/support/DamagedPictures.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

namespace vokri::pack {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

class Packing : public testing::Test {
protected:
    Packing() {
        GenerateSettings(work / "package", work / "private.key");
        Settings::Load(work / "package");
    }

    std::vector<std::string> FilesIn(const std::string& folder) const {
        return Folder::Files(work / folder, Folder::Depth::All);
    }
    std::vector<std::string> EntriesOf(const std::string& pack) const {
        const ZipReader reader(work / pack);
        std::vector<std::string> names;
        for (size_t i = 0; i < reader.EntryCount(); ++i) names.push_back(reader.Entry(i).name);
        return names;
    }

    test::TempFolder work;
};

TEST_F(Packing, PublishesFilesListsAndPacksAndThenWhatChanged) {
    work.Write("game/a.txt", "123456789");
    work.Write("game/deep/empty", "");
    work.Write("game/dropped", "x");
    // The trailing slash must not change the module's name: the output still goes to server/game.
    // Only deep/ is named as needed first, so the init archive holds deep/empty alone.
    PublishModule(work / "game/", work / "server", {.firstFiles = {"deep/"}});
    // One line for each file with its name, CRC-32 and length: cbf43926 is the CRC-32 of the nine
    // bytes "123456789", and an empty file has 0 and 0.
    EXPECT_THAT(work.Read("server/game/files.dat.pk123"), HasSubstr("a.txt\tcbf43926\t9\ndeep/empty\t0\t0\n"));
    EXPECT_EQ(work.Read("server/game/first_files.dat.pk123"), "deep/empty\n");
    EXPECT_THAT(EntriesOf("server/game_init.zip.pk123"), ElementsAre("game/deep/empty"));

    File::Remove(work / "game/dropped");
    work.Write("game/a.txt", "changed");
    work.Write("game/new", "123456789");
    // The server folder is both the previous state and the output, so the old list has to be read
    // before it is replaced. Compared with it, a.txt has changed, new is added and deep/empty
    // stays the same, so the two difference outputs hold a.txt and new only.
    PublishModule(work / "game", work / "server", {.previous = work / "server"});
    // The whole list is compared, which proves the clean-up as well: the published copy of
    // dropped, the list of first files and the init archive from the first run are gone.
    EXPECT_THAT(FilesIn("server"),
                ElementsAre("game.zip.pk123", "game/a.txt.pk123", "game/deep/empty.pk123", "game/files.dat.pk123",
                            "game/files_dif.dat.pk123", "game/new.pk123", "game_dif.zip.pk123"));
    EXPECT_THAT(EntriesOf("server/game.zip.pk123"), ElementsAre("game/a.txt", "game/deep/empty", "game/new"));
    EXPECT_THAT(EntriesOf("server/game_dif.zip.pk123"), ElementsAre("game/a.txt", "game/new"));
    EXPECT_THAT(work.Read("server/game/files_dif.dat.pk123"), testing::EndsWith("\t7\nnew\tcbf43926\t9\n"));
    // A module is published into a folder of its own name below the target, which here would be
    // the source folder itself.
    EXPECT_THROW(PublishModule(work / "game", work.Path()), ContentError);
}

TEST_F(Packing, TheSameContentGivesTheSameBytesWhateverWasBuiltBefore) {
    work.Write("Game/Old/gone.txt", "old");
    // Leaves an older state in built1 and server1, while built2 and server2 start empty. If a
    // leftover of Old survived the rebuild, the two servers would differ.
    PublishModule(BuildModule(work / "Game", work / "built1"), work / "server1");
    Folder::Remove(work / "Game/Old");
    work.Write("Game/UI/a.template", R"({"name": "a"})");
    work.Write("Game/UI/.hidden", "");
    for (const std::string n : {"1", "2"})
        PublishModule(BuildModule(work / "Game", work / ("built" + n)), work / ("server" + n));

    ASSERT_EQ(FilesIn("server1"), FilesIn("server2"));
    for (const std::string& file : FilesIn("server1"))
        EXPECT_EQ(work.Read("server1/" + file), work.Read("server2/" + file)) << file;
    // Compared whole, so neither .hidden nor the removed Old/gone.txt may have a line. The bundle
    // path is the folder's path in lower case, with assets.bundle as its file name.
    EXPECT_EQ(work.Read("built1/game/abmap.txt"), "Game/UI/a.template\tgame/ui/assets.bundle\n");
    EXPECT_EQ(work.Read("built1/game/files.dat"), work.Read("server1/game/files.dat.pk123"));
}

TEST_F(Packing, RefusesContentThatTheAppCouldNotUse) {
    // Each path breaks another rule: a # in a folder name, a tab in a file name, a template that
    // is not JSON, and a name that differs from UI/same.txt in case alone.
    for (const std::string file : {"a#b/x.txt", "tab\there.txt", "bad.template", "ui/same.txt"}) {
        work.Write("Game/UI/same.txt", "");
        work.Write("Game/" + file, "not JSON");
        EXPECT_THAT([&] { BuildModule(work / "Game", work / "built"); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(file)));
        Folder::Remove(work / "Game");
    }
    work.Write("Game/a.txt", "");
    EXPECT_THROW(BuildCatalog(work / "Game", work / "catalog.json", {{"startup", "b"}}), ContentError);
}

TEST_F(Packing, TheProgramRefusesAModuleWhoseTemplatesTheAppCouldNotLoad) {
    const auto build = [&] {
        return test::RunCommand(
            {PACK, "module", work / "Game", "--package", work / "package", "--out", work / "built"});
    };
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Nonsense": {}})",
         R"("Nonsense" is no registered type, or needs its namespace (the types of the game's own code come with --code))"},
        {R"({"RectTransform": {"size": [1, 2]}})", R"(RectTransform has no field "size")"},
        {R"({"Image": {"sprite": "../Art/Gone.png"}})", R"(Image.sprite: there is no asset "../Art/Gone.png")"},
    };
    // The bad component is added to an instance of this template inside Panel, so the message must
    // give the object's path Panel/Row in the outer file, not a place in Row.template.
    work.Write("Game/Parts/Row.template", R"({"name": "Row", "components": [{"RectTransform": {}}]})");
    for (const auto& [component, message] : cases) {
        work.Write("Game/UI/Panel.template", R"({"name": "Panel", "children": [{"name": "Row", "template": )"
                                             R"("../Parts/Row.template", "components": [)" +
                                                 component + "]}]}");
        EXPECT_THAT(build(), FieldsAre(1, HasSubstr("vokri-pack: Game/UI/Panel.template: Panel/Row: " + message)));
        EXPECT_FALSE(Folder::Exists(work / "built"));
    }

    work.Write("Game/UI/Panel.template", R"({"name": "Panel", "components": [{"Image": {}}, {"Button": {}}]})");
    EXPECT_THAT(build(), FieldsAre(0, Not(HasSubstr("error"))));
    EXPECT_THAT(work.Read("built/game/abmap.txt"), HasSubstr("Game/UI/Panel.template"));
}

TEST_F(Packing, TheProgramRefusesListenersAndValuesThatTheAppWouldRefuseWithTheAppsOwnMessage) {
    // The rest of the line that names the object.
    const auto problem = [](const test::CommandResult& result, const std::string& place) {
        // Gives "x" for a line that ends in "Panel: x". If the place is not found, the whole
        // output comes back, so that the comparison fails and shows it.
        const size_t at = result.output.find(place);
        return at == std::string::npos
                   ? result.output
                   : result.output.substr(at + place.size(), result.output.find('\n', at) - at - place.size());
    };
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Text": {}}, {"Button": {"onClick": [{"target": "Panel", "method": "SetText"}]}})",
         R"(Button.onClick: the arguments do not fit the method "SetText" of Text on "Panel": it takes (text), and )"
         "the event hands over ()"},
        {R"({"Text": {}}, {"Button": {"onClick": [{"target": "Panel", "method": "SetText", "argument": 5}]}})",
         "Button.onClick: the argument of Text.SetText: expected a text"},
        {R"({"TweenPosition": {"loopStyle": 7}})",
         "TweenPosition.loopStyle: 7 is not one of 0 (Once), 1 (Loop), 2 (PingPong)"},
    };
    for (const auto& [components, message] : cases) {
        // The same scene goes into the module for the packer and into the package for the player;
        // the two may differ in exit status and in what stands before the object, but not in the
        // message.
        const std::string scene = R"({"objects": [{"name": "Panel", "components": [)" + components + "]}]}";
        work.Write("Game/UI/Panel.scene", scene);
        work.Write("package/resources/scenes/Panel.scene", scene);
        const test::CommandResult packed =
            test::RunCommand({PACK, "module", work / "Game", "--package", work / "package", "--out", work / "built"});
        const test::CommandResult played =
            test::RunCommand({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", PLAYER, "--package", work / "package",
                              "--data", work / "data", "--headless", "--scene", "Panel"});
        EXPECT_EQ(packed.status, 1);
        EXPECT_EQ(played.status, 2);
        EXPECT_EQ(problem(packed, "Game/UI/Panel.scene: Panel: "), message) << packed.output;
        EXPECT_EQ(problem(played, "scenes/Panel.scene: Panel: "), message) << played.output;
    }
}

// Such a picture once kept the decoder, and so the program, reading for ever.
TEST_F(Packing, TheProgramNamesADamagedPictureAtOnce) {
    work.Write("Game/Art/Logo.png", FromHex(test::kPngEndingAfterText).value());
    work.Write("Game/UI/Panel.template",
               R"({"name": "Panel", "components": [{"Image": {"sprite": "../Art/Logo.png"}}]})");
    test::ChildProcess pack({PACK, "module", work / "Game", "--package", work / "package", "--out", work / "built"});
    ASSERT_EQ(pack.Wait(30), 1) << pack.Output();
    EXPECT_THAT(pack.Output(), HasSubstr("Game/Art/Logo.png: a damaged PNG: it ends at byte 48 without its end chunk"));
    EXPECT_FALSE(Folder::Exists(work / "built"));
}

TEST_F(Packing, TheCatalogCommandChecksTemplatesAsTheModuleCommandDoesWithTheSameCode) {
    // The game's code is packed first, because the types it registers, GameMain among them, are
    // known to the catalog command only through --code.
    const std::string module = work / "logic/Code/Logic.dll.bytes";
    ASSERT_THAT(test::RunCommand({PACK, "code", TEST_LOGIC, "--package", work / "package", "--private-key",
                                  work / "private.key", "--out", module}),
                FieldsAre(0, ""));
    const auto build = [&](bool withCode) {
        std::vector<std::string> command{PACK, "catalog", work / "logic", "--out", work / "server/catalog.json"};
        if (withCode) command.insert(command.end(), {"--package", work / "package", "--code", module});
        return test::RunCommand(command);
    };
    // The flag decides how far the check gets: without the code GameMain itself is unknown, with
    // it the same name is found and its field "speed" is what is refused.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {R"({"GameMain": {}})", false,
         R"("GameMain" is no registered type, or needs its namespace (the types of the game's own code come with --code))"},
        {R"({"GameMain": {"speed": 1}})", true, R"(GameMain has no field "speed")"},
        {R"({"Image": {"sprite": "Art/Gone.png"}})", true, R"(Image.sprite: there is no asset "Art/Gone.png")"},
        {R"({"Text": {}}, {"Button": {"onClick": [{"target": "", "method": "SetText"}]}})", true,
         R"(Button.onClick: the arguments do not fit the method "SetText" of Text on "Main")"},
    };
    for (const auto& [component, withCode, message] : cases) {
        work.Write("logic/Main.template", R"({"name": "Main", "components": [)" + component + "]}");
        EXPECT_THAT(build(withCode), FieldsAre(1, HasSubstr("vokri-pack: Main.template: Main: " + message)));
        EXPECT_FALSE(File::Exists(work / "server/catalog.json"));
    }

    work.Write("logic/Main.template", R"({"name": "Main", "components": [{"GameMain": {}}, {"Image": {}}]})");
    EXPECT_THAT(build(true), FieldsAre(0, testing::_));
    EXPECT_THAT(work.Read("server/catalog.json"), HasSubstr("\"Main.template\""));
}

TEST_F(Packing, KeysAreMadeOnceAndThePrivateOneStaysApart) {
    const std::string bundleKey = Settings::Require("bundle_key");
    // The fixture has already made settings in this folder, so this second run has to keep the
    // bundle key and only add the new value.
    GenerateSettings(work / "package", work / "private.key", {{"catalog_url", "there"}});
    Settings::Load(work / "package");
    EXPECT_EQ(Settings::Get("bundle_key"), bundleKey);
    EXPECT_EQ(Settings::Get("catalog_url"), "there");
    EXPECT_THAT(work.Read("package/settings.json"), Not(HasSubstr(work.Read("private.key").substr(0, 64))));
    struct stat status;
    ASSERT_EQ(stat((work / "private.key").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    EXPECT_THROW(GenerateSettings(work / "other", work / "other/inside.key"), ContentError);
    // A second package gets a bundle key of its own. Its settings are not loaded, so below
    // other.key meets the settings of work/package, with which it was not made.
    GenerateSettings(work / "other", work / "other.key");
    EXPECT_THAT(work.Read("other/settings.json"), Not(HasSubstr(bundleKey)));
    EXPECT_THROW(BuildCodeModule(work.Write("code.so", "x"), work / "out", work / "other.key"), ContentError);
}

}  // namespace
}  // namespace vokri::pack
