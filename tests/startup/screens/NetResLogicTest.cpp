/*
 * Runs the resource updater from modules published on the local server down to files in the data
 * folder. The fixture's listener turns the end of a module or of the whole run into a line of
 * text. A finished run destroys the driver, which is what RunToEnd waits for, so nothing may use
 * the driver after it; a stopped driver stays and can be started again.
 */
#include "startup/update/NetResLogic.h"

#include <sys/stat.h>

#include "apps/pack/Pack.h"
#include "startup/screens/UIPStartLoading.h"
#include "tests/startup/screens/ScreenTest.h"

namespace vokri::GameBase {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using enum NetResLogicActions;

class UpdateDriver : public test::ScreenTest {
protected:
    // A published module has three files: enough to be fetched as a pack at a threshold of 1, too
    // few at 100.
    static constexpr int kByPack = 1;
    static constexpr int kFileByFile = 100;

    UpdateDriver() {
        info.strAppSection = "test";
        driver->SetUseDplus(false);
        driver->SetUIStartUpLoading(screen);
        driver->SetNetResLogicAction(
            [this](auto action, auto module, const auto& args) { Hear(action, module, args); });
    }

    /// Publishes a module of three files and one and a half megabytes.
    void Add(const std::string& module, int packThreshold) {
        // Each file is 1 << 19 = 524288 bytes of its own letter, so three make 1.50M and one file
        // mistaken for another shows in a comparison.
        for (const char* file : {"/a", "/b", "/c"}) source.Write(module + file, std::string(1 << 19, file[1]));
        pack::PublishModule(source / module, served.Path());
        driver->AddNetResInfo(module, 1, server.ModuleUrl(module), 9, packThreshold, 0);
    }

    void Hear(NetResLogicActions action, const NetResInfo* module, const std::vector<std::any>& args) {
        tips[action] = TextOf(screen, "txt_content_left") + "|" + TextOf(screen, "txt_progress_right");
        if (action == OnNetResEnd)
            ends.push_back(module->strModuleName + " " + std::to_string(any_cast<int>(args.at(0))));
        if (action == OnNetResAllEnd)
            ends.push_back(any_cast<std::string>(args.at(1)) + " " + std::to_string(any_cast<int>(args.at(0))));
    }

    [[nodiscard]] bool RunToEnd() {
        return StepUntil([&] { return !driver; }, 0.25f);
    }

    test::TempFolder source;
    Ref<UIPStartLoading> screen = Open<UIPStartLoading>();
    Ref<NetResLogic> driver = root->AddComponent<NetResLogic>();
    /// The tips line at the last notification of each kind.
    std::map<NetResLogicActions, std::string> tips;
    // One line per end, a name or text and its code: in these tests 0 is success, 1 a failed
    // download, 3 a stopped module and -1 a failed repair.
    std::vector<std::string> ends;
};

TEST_F(UpdateDriver, CarriesItsModulesThroughInOrderAndShowsAndMeasuresEachStep) {
    Add("packed", kByPack);
    Add("loose", kFileByFile);
    driver->StartDown();
    ASSERT_TRUE(RunToEnd());

    EXPECT_THAT(ends, ElementsAre("packed 0", "loose 0", "更新成功 0"));
    EXPECT_TRUE(data.Read("vokridat/packed/c") == data.Read("vokridat/loose/c"));
    EXPECT_TRUE(root->GetComponent<NetResTool>());

    EXPECT_EQ(tips.size(), 18u);
    EXPECT_EQ(tips[OnEndDownFilesDat], "正在下载校验文件，请稍后|100%");
    EXPECT_EQ(tips[OnCheckResProgress], "正在校验资源版本，请稍后|100%");
    EXPECT_EQ(tips[OnStartDownLoadZipFile], "正在下载资源包，请稍后|");
    EXPECT_EQ(tips[OnUnzipFinished], "正在释放资源，请稍后（本过程不消耗流量）|3/3");
    EXPECT_EQ(tips[OnStartDownFiles], "正在下载资源文件，请稍后|0.00M/1.50M");
    EXPECT_EQ(tips[OnEndDownFiles], "正在下载资源文件，请稍后|1.50M/1.50M");
    EXPECT_EQ(tips[OnNetResAllEnd], "|");

    const std::vector<std::string> events = TakeEvents();
    for (const std::string step : {"download_diff_file", "check_res_update", "download_zip", "unzip", "download_files"})
        EXPECT_THAT(events, IsSupersetOf({"loading_start loading_" + step, "loading_end loading_" + step}));
}

TEST_F(UpdateDriver, TheFirstFailureEndsTheRun) {
    driver->AddNetResInfo("absent", 1, server.ModuleUrl("absent"), 0, 0, 0);
    Add("later", kByPack);
    driver->StartDown();
    ASSERT_TRUE(RunToEnd());
    EXPECT_THAT(ends, ElementsAre("absent 1", "更新资源失败 1"));
}

TEST_F(UpdateDriver, AStopEndsNothingAndTheNextStartTakesTheNextModule) {
    Add("first", kByPack);
    Add("second", kByPack);
    // A stop before any start leaves no trace. The later one ends the module with 3 but not the
    // run, and the next start goes on with the second module.
    driver->StopDown();
    driver->StartDown();
    driver->StopDown();
    Frames(3);
    EXPECT_THAT(ends, ElementsAre("first 3"));

    driver->StartDown();
    ASSERT_TRUE(RunToEnd());
    EXPECT_THAT(ends, ElementsAre("first 3", "second 0", "更新成功 0"));
}

TEST_F(UpdateDriver, ARepairStartsEveryModuleOverButOnlyDuringARun) {
    Tap(screen, "btn_repair");
    EXPECT_THAT(ends, IsEmpty());

    Add("first", kByPack);
    Add("second", kByPack);
    server.SetFault([](const Request& request, Reply& reply) {
        if (request.path.find("second") != std::string::npos) reply.holdAfter = 1;
    });
    driver->StartDown();
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
    const std::string stray = data.Write("vokridat/second_init.zip.tmp.info", "1");
    // Repair stops the held second module with 3, deletes the installed first one and the stray
    // file, and then takes both from the start.
    Tap(screen, "btn_repair");
    EXPECT_FALSE(File::Exists(stray) || File::Exists(data / "vokridat/first/a"));

    server.Http().Release();
    ASSERT_TRUE(RunToEnd());
    Tap(screen, "btn_repair");
    EXPECT_THAT(ends, ElementsAre("first 0", "second 3", "first 0", "second 0", "更新成功 0"));
    EXPECT_TRUE(File::Exists(data / "vokridat/first/a"));
}

TEST_F(UpdateDriver, ARepairDeletesNothingButItsModules) {
    const std::string bystander = data.Write("vokridat/other/a", "keep");
    // Joined to the download folder, these names mean that folder itself or its parent, so
    // deleting by them would take other modules along.
    for (const char* name : {"", ".", "..", "../vokridat"}) driver->AddNetResInfo(name, 1, "url", 0, 0, 0);
    driver->DeleteAllFiles();
    EXPECT_TRUE(File::Exists(bystander));
}

TEST_F(UpdateDriver, AListenerMayStartOverOrEndTheDriverWhenAModuleEnds) {
    driver->AddNetResInfo("absent", 1, server.ModuleUrl("absent"), 0, 0, 0);
    driver->SetLogicAction([this](auto action, auto module, const auto& args) {
        Hear(action, module, args);
        // Hear has already added this end, so a size of 1 means the first one: it starts over, and
        // the next ends the driver from within its own callback. Neither reports an end of the
        // whole run.
        if (action == OnNetResEnd) ends.size() == 1 ? driver->RestartDown() : driver->EndLogic();
    });
    driver->StartDown();
    ASSERT_TRUE(RunToEnd());
    EXPECT_THAT(ends, ElementsAre("absent 1", "absent 1"));
}

TEST_F(UpdateDriver, AFailedRepairEndsTheRun) {
    Add("first", kByPack);
    driver->StartDown();
    data.Write("vokridat/first.zip", "stuck");
    const std::string downloads = data / "vokridat";
    chmod(data.Path().c_str(), 0755);
    // Deleting a file needs write permission on its folder, so mode 0555 makes the repair fail.
    // The parent is opened to others for the case that the test changes its user.
    chmod(downloads.c_str(), 0555);
    // The superuser could delete it all the same.
    const uid_t user = geteuid();
    if (user == 0 && seteuid(65534) != 0) GTEST_SKIP() << "there is no other user to act as";
    driver->OnRepairFiles();
    // The user has to be restored before the mode, as the other one does not own the folder.
    ASSERT_EQ(seteuid(user), 0);
    chmod(downloads.c_str(), 0755);

    EXPECT_THAT(ends, ElementsAre("first 3", "修复资源异常 -1"));
    EXPECT_FALSE(driver->NetResTool()->IsRuning());
}

TEST_F(UpdateDriver, OnlyAWholeListMayRepeatANameAndAnEmptyOneSucceedsAtOnce) {
    // A repeated name is ignored, so the second entry is dropped, and the -1 gives way to the
    // default rate.
    driver->AddNetResInfo("a", 1, "url", 0, 0, -1);
    driver->AddNetResInfo("a", 2, "url", 0, 0, 0.9f);
    const std::shared_ptr<NetResInfo> first = driver->NetResInfos().at(0);
    EXPECT_EQ(driver->NetResInfos().size(), 1u);
    EXPECT_EQ(first->fDownZipFileRate, NetResTool::DefaultDownZipFileRate());

    const auto twin = std::make_shared<NetResInfo>(*first);
    driver->SetNetResInfos({twin, first, first});
    // Removal by pointer takes one occurrence of that very object, so twin, first, first becomes
    // twin, first. Removal by name then clears both, whichever object they are.
    driver->RemoveNetResInfo(first);
    EXPECT_THAT(driver->NetResInfos(), ElementsAre(twin, first));
    driver->RemoveNetResInfo("a");

    driver->StartDown();
    EXPECT_THAT(ends, ElementsAre("更新成功 0"));
}

}  // namespace
}  // namespace vokri::GameBase
