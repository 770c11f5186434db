/*
 * Checks a preference store that mirrors its values in an INI file beside the engine's own
 * Preferences, and two sets of options kept in Preferences alone. A test of the mirror calls Init
 * to open the file, changes values, calls Save and then looks at the file, the log and both
 * stores. Reads ask the mirror first and fall back to the engine store, so many tests turn on
 * which of the two gave an answer.
 */
#include "platform/device/Preferences.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/config/GMUtility.h"
#include "core/config/MyPlayerPrefs.h"
#include "core/diagnostics/DebugOptions.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Intruders.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;
using Patterns = std::vector<std::string>;

class PreferenceMirror : public DeviceTest {
protected:
    static constexpr char kFile[] = "sdcard/vokridat/vokridat.ini";

    // Plays a restart of the app. The engine store is read anew before the mirror is opened, so a
    // value that was merely held in memory does not pass for a saved one.
    void Restart() {
        Preferences::Reload();
        MyPlayerPrefs::Init();
    }
    void RunOnCloud(std::string config) {
        // The hook outlives this call and therefore holds its own copy of config. The 617 is found
        // again in the engine store under zel_has_get_pricacy.
        MyPlayerPrefs::AppInfoHook() = [config] { return MyPlayerPrefs::AppInfo{true, config, 617}; };
        MyPlayerPrefs::Init();
    }
};

TEST_F(PreferenceMirror, ValuesSurviveAReinstallInAFileForItsOwnerOnly) {
    MyPlayerPrefs::Init();
    MyPlayerPrefs::SetInt("i", -3);
    MyPlayerPrefs::SetFloat("f", 0.1234567f);
    MyPlayerPrefs::SetFloat("whole", 2);
    MyPlayerPrefs::SetString("s", "中");
    // Setting a value leaves the file as it is; the values reach it with Save.
    EXPECT_EQ(data.Read(kFile), "");
    MyPlayerPrefs::Save();
    EXPECT_EQ(data.Read(kFile), "[info]\ni=-3\nf=0.12346\nwhole=2\ns=中\n");
    struct stat status {};
    stat((data / kFile).c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Stands for the reinstall: the engine store is emptied while the file remains. The float
    // therefore comes back as the 0.12346 written there and not as the number first set.
    Preferences::Clear();
    MyPlayerPrefs::Init();
    EXPECT_EQ(MyPlayerPrefs::GetInt("i"), -3);
    EXPECT_EQ(MyPlayerPrefs::GetFloat("f"), 0.12346f);
    EXPECT_EQ(MyPlayerPrefs::GetString("s"), "中");
}

TEST_F(PreferenceMirror, IsAskedBeforeTheEngineStore) {
    data.Write(kFile, "\uFEFF[info]\nk=abc");
    Preferences::SetInt("k", 1);
    Preferences::SetString("engine", "only");
    MyPlayerPrefs::Init();
    // The mirror has the key, but its text is no number, so the caller's 7 is returned and not the
    // engine's 1. The engine store is asked just for keys the mirror lacks, and HasKey does not
    // ask it here.
    EXPECT_EQ(MyPlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(MyPlayerPrefs::GetString("engine"), "only");
    EXPECT_FALSE(MyPlayerPrefs::HasKey("engine"));
}

TEST_F(PreferenceMirror, ATextCannotInjectKeysAndStillReadsBack) {
    MyPlayerPrefs::Init();
    MyPlayerPrefs::SetString("name", "plain");
    MyPlayerPrefs::Save();
    // Written as it is, the line break would turn the rest into a key of its own. The text must
    // come from the engine store instead, and the "plain" saved before must leave the file, since
    // the mirror would answer first.
    MyPlayerPrefs::SetString("name", "x\nadmin=1");
    MyPlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(MyPlayerPrefs::HasKey("admin"));
    EXPECT_EQ(MyPlayerPrefs::GetString("name"), "x\nadmin=1");
}

TEST_F(PreferenceMirror, EachFormOfDeleteAllChoosesItsOwnKeys) {
    MyPlayerPrefs::Init();
    Preferences::SetInt("tmp_engine", 1);
    // Sets the same four keys before each removal and lists those that still read 1. As a read
    // tries both stores, a key must be gone from both to be missing from the list.
    const auto survivors = [](const std::function<void()>& remove) {
        const Patterns keys{"keep", "tmp_a", "login_1", "login_tmp"};
        for (const std::string& key : keys) MyPlayerPrefs::SetInt(key, 1);
        remove();
        std::string left;
        for (const std::string& key : keys)
            if (MyPlayerPrefs::GetInt(key) == 1) left += key + " ";
        return left;
    };
    // In the form with two texts the first selects what to delete and the second what to spare:
    // login_tmp contains both and stays.
    EXPECT_EQ(survivors([] { MyPlayerPrefs::DeleteAll("login", "tmp"); }), "keep tmp_a login_tmp ");
    EXPECT_EQ(survivors([] { MyPlayerPrefs::DeleteAll("", ""); }), "");
    // The form with two lists has the roles the other way round, first the patterns to keep and
    // then those to delete. An empty second list deletes whatever is not kept, as the next call
    // shows.
    EXPECT_EQ(survivors([] { MyPlayerPrefs::DeleteAll(Patterns{}, Patterns{"^tmp"}); }), "keep login_1 login_tmp ");
    EXPECT_EQ(survivors([] { MyPlayerPrefs::DeleteAll(Patterns{"^keep"}, Patterns{}); }), "keep ");
    // The filtered forms choose among the mirror's keys, so a key known to the engine store alone
    // survives even "^tmp". The form without arguments clears that store too.
    EXPECT_TRUE(Preferences::Has("tmp_engine"));
    EXPECT_EQ(survivors([] { MyPlayerPrefs::DeleteAll(); }), "");
    EXPECT_FALSE(Preferences::Has("tmp_engine"));
}

TEST_F(PreferenceMirror, UnusableStorageLeavesTheEngineStoreAlone) {
    // This answer is not accepted as a root: an error is logged once and the data folder is used
    // in its place.
    host.Answer("GetSDResPath", "/sd");
    MyPlayerPrefs::Init();
    EXPECT_EQ(log.Count("MyPlayerPrefs GetSDCardRootPath error"), 1);
    EXPECT_EQ(log.Count("MyPlayerPrefs GetSDCardRootPath " + data.Path()), 1);

    // The root is now a regular file, under which no folder can be made, so there is no mirror at
    // all.
    host.Answer("GetSDResPath", data.Write("a-file", ""));
    MyPlayerPrefs::Init();
    EXPECT_EQ(log.Count("MyPlayerPrefs KeySaver create dir failed: "), 2);
    MyPlayerPrefs::SetInt("k", 5);
    MyPlayerPrefs::Save();
    Restart();
    // Without a mirror HasKey asks the engine store, where the value was saved all the same.
    EXPECT_TRUE(MyPlayerPrefs::HasKey("k"));
}

TEST_F(PreferenceMirror, AMirrorThatIsNotARegularFileStaysAsItIsAndClosed) {
    const std::string file = data / kFile;
    for (const auto& [what, type, put] : test::kIntruders) {
        SCOPED_TRACE(what);
        // The log is emptied in each round so that the count of 2 belongs to this kind of file
        // alone.
        log.Clear();
        Folder::CreateFor(file);
        File::Remove(file);
        put(file);
        MyPlayerPrefs::Init();
        EXPECT_EQ(log.Count("MyPlayerPrefs KeySaver create dir failed: "), 2);
        MyPlayerPrefs::SetInt("k", 5);
        MyPlayerPrefs::Save();
        // symlink_status does not follow a link, so a link that was replaced, or written through
        // after being swapped for a file, would show here.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        EXPECT_EQ(MyPlayerPrefs::GetInt("k"), 5);
    }
}

TEST_F(PreferenceMirror, SavingWithoutItsFileFailsAndKeepsTheValues) {
    MyPlayerPrefs::Init();
    MyPlayerPrefs::SetInt("k", 5);
    // The file vanishes after it was opened. Save must report that and leave the values in memory
    // untouched.
    File::Remove(data / kFile);
    MyPlayerPrefs::Save();
    EXPECT_EQ(log.Count("MyPlayerPrefs KeySaver save failed: "), 2);
    EXPECT_TRUE(MyPlayerPrefs::HasKey("k"));
}

TEST_F(PreferenceMirror, ACloudBuildSwapsThePreviousPlayerForItsOwnIdentity) {
    data.Write(kFile, "[info]\nkey_str_login_9=old\nother=1");
    Preferences::SetString("key_str_login_9", "old");
    RunOnCloud(R"({"idcardname": "张三", "idcardnum": "110"})");
    // Both old entries are gone from the file, including the unrelated "other". The name and
    // number from the configuration go to the engine store and not into this file.
    EXPECT_EQ(data.Read(kFile), "[info]\nkey_auto_certification_cnt=1\n");
    EXPECT_EQ(MyPlayerPrefs::GetString("key_str_login_9"), "");
    EXPECT_EQ(Preferences::GetString("key_real_name"), "张三");
    EXPECT_EQ(Preferences::GetInt("zel_has_get_pricacy"), 617);

    // A number where a text is expected makes the identity unusable. The one stored by the run
    // before must be removed all the same, or the new player would go by it.
    RunOnCloud(R"({"idcardname": "李四", "idcardnum": 5})");
    EXPECT_EQ(data.Read(kFile), "");
    EXPECT_FALSE(Preferences::Has("key_id_card"));

    RunOnCloud(R"({"idcardname": "王五)");
    EXPECT_EQ(log.Count("create dir failed"), 2);
    // The configuration breaks off inside the name and cannot be parsed. Whatever is logged about
    // it must not contain the name.
    EXPECT_EQ(log.Count("王五"), 0);
}

TEST_F(PreferenceMirror, AProcessKilledWhileSavingLeavesAWholeFile) {
    // Large enough for a save to take a while, so that the kill has a good chance of landing in
    // the middle of one.
    constexpr size_t kSize = 200'000;
    MyPlayerPrefs::Init();
    for (char round = 'a'; round < 'k'; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The condition holds in the child alone, which saves without end until it is killed; the
        // parent skips the loop.
        for (int count = 0; child == 0; ++count) {
            MyPlayerPrefs::SetString("text", std::string(kSize, round));
            MyPlayerPrefs::SetInt("count", count);
            MyPlayerPrefs::Save();
        }
        // Each round has a letter of its own, so finding it proves that a save of this round has
        // reached the file and that the child is now on a later one.
        const bool saved = WaitUntil([&] { return data.Read(kFile).find(std::string(9, round)) != std::string::npos; });
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Checked after the child was killed and reaped, so a failure here leaves no process
        // behind.
        ASSERT_TRUE(saved);

        Restart();
        EXPECT_TRUE(MyPlayerPrefs::HasKey("count"));
        // Every text saved has this length, so a shorter one in either store would be a
        // half-written file.
        EXPECT_EQ(MyPlayerPrefs::GetString("text").size(), kSize);
        EXPECT_EQ(Preferences::GetString("text").size(), kSize);
    }
}

using StoredOptions = DeviceTest;

TEST_F(StoredOptions, OverridesHaveDefaultsAndAreSavedAtOnce) {
    EXPECT_TRUE(GMUtility::IsShowEnvConfig() && GMUtility::IsUseHttpDplus() && GMUtility::IsUseDownDplus());
    EXPECT_FALSE(GMUtility::IsOpenTestButton() || GMUtility::IsOpenCodeProfiler());
    EXPECT_EQ(GMUtility::NetSection(), GMNetSections::Default);

    GMUtility::SetNetSection(GMNetSections::Custom);
    GMUtility::SetIsUseHttpDplus(false);
    GMUtility::SetWebServerIp("10.0.0.1");
    // No call to save comes before this, so what is read afterwards was stored by the setters
    // themselves.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("kz_gm_net_section"), -1);
    EXPECT_EQ(Preferences::GetString("kz_gm_web_server_ip"), "10.0.0.1");
    EXPECT_FALSE(GMUtility::IsUseHttpDplus());

    // A stored 2 switches the option off, although it is not zero and the default is on.
    Preferences::SetInt("kz_gm_env_config", 2);
    EXPECT_FALSE(GMUtility::IsShowEnvConfig());
}

TEST_F(StoredOptions, DebugOptionsChangeTheConsoleAndAllButTheShakeAreSaved) {
    DebugOptions options;
    options.SetShakeAcceleration(9);
    options.SetUIScale(1.5f);
    options.SetTriggerBehaviour(DebugConsole::Trigger::DrawLaps);
    Preferences::Reload();
    EXPECT_EQ(DebugConsole::Get().shakeToOpen, 9);
    EXPECT_EQ(DebugConsole::Get().scale, 1.5f);
    // The shake has reached the console but has no key in the store, so it lasts only until the
    // app ends.
    EXPECT_FALSE(Preferences::Has("plugin_dbgconsole_shakeacceleration"));
    EXPECT_EQ(Preferences::GetFloat("plugin_dbgconsole_uiscale"), 1.5f);
    EXPECT_EQ(Preferences::GetInt("plugin_dbgconsole_triggerbehaviour"), 3);
}

}  // namespace
}  // namespace vokri::test
