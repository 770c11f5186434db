// The main path from end to end, through the real screens and against real servers.

#include <sys/resource.h>

#include "apps/pack/Pack.h"
#include "network/socket/GameSocket.h"
#include "platform/base/Clock.h"
#include "platform/base/Sanitizer.h"
#include "platform/base/Settings.h"
#include "platform/device/AudioSource.h"
#include "platform/device/Preferences.h"
#include "startup/entry/AppMain.h"
#include "startup/screens/UIPCertification.h"
#include "startup/update/DownloadOne.h"
#include "tests/startup/entry/AppTest.h"
#include "tests/support/Command.h"
#include "tests/support/DamagedPictures.h"
#include "tests/support/Process.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/WaitUntil.h"

namespace vokri {
namespace {

using namespace engine;
using namespace testing;
using GameBase::AppMain;
using Reply = devserver::HttpServer::Reply;

// Tests work in one of two ways on the same package, data folder and server: Launch runs the app
// in this process, where its world and log can be inspected, and RunPlayer starts the player
// program, which shows only its status and output. What a test puts into Preferences has to be
// saved before a player program can read it.
class MainPath : public test::AppTest {
protected:
    /// The player program on this device, in a folder of its own for the screenshots.
    std::vector<std::string> PlayerCommand(const std::vector<std::string>& more, int timeoutSeconds) const {
        // `env -C` changes the folder of the child alone; the working folder of this process
        // belongs to all its threads.
        std::vector<std::string> command{"env",
                                         "-C",
                                         pictures.Path(),
                                         PLAYER,
                                         "--package",
                                         package.Path(),
                                         "--data",
                                         data.Path(),
                                         "--headless",
                                         "--timeout",
                                         std::to_string(timeoutSeconds)};
        command.insert(command.end(), more.begin(), more.end());
        return command;
    }
    test::CommandResult RunPlayer(const std::vector<std::string>& more, int timeoutSeconds = 60) {
        const test::CommandResult result = test::RunCommand(PlayerCommand(more, timeoutSeconds));
        // The player's log does not pass through this process's listener, so its output is
        // searched for secrets here.
        ExpectNoSecrets(result.output);
        return result;
    }

    // The tests pass 1 for an update that may be declined and 2 for one that may not. Returns with
    // the message on the screen and still unanswered.
    void OfferApp(int versionResult) {
        server.SetAnswers(
            {.versionResult = versionResult, .updateText = "新版本来了", .updateUrl = server.Url("/files/new.apk")});
        MakePlayerKnown();
        Launch();
        AwaitText("新版本来了");
    }

    /// Accepts an optional update from `url`, which the download must fail.
    void ExpectUpdateToFail(const std::string& url) {
        server.SetAnswers({.versionResult = 1, .updateText = "新版本来了", .updateUrl = url});
        MakePlayerKnown();
        Launch();
        Acknowledge("新版本来了");
        ExpectFatal("下载最新版本失败,请重新启动游戏");
    }

    // Looks at the quit request on both sides of the button press: the app has to stay until the
    // player has read the message, and only then quit. The logic must not have been started by
    // then.
    void ExpectFatal(const std::string& text) {
        AwaitText(text);
        EXPECT_FALSE(world.IsQuitRequested());
        Acknowledge(text);
        EXPECT_TRUE(world.IsQuitRequested());
        EXPECT_FALSE(AppMain::g_bStartLua);
    }

    // The flag falls as soon as the restart begins, when the old menu may still be in the world.
    // Without the two frames AwaitGame could find that one and return too early.
    void AwaitRestart() {
        Await([] { return !AppMain::g_bStartLua; }, "the restart");
        Frames(2);
        AwaitGame();
    }

    /// Publishes the logic's catalog anew around another module, as someone who has taken over the server could.
    void ServeLogic(const Bytes& module) {
        // This folder is deleted on return, so the catalog has to carry the files' contents
        // itself. Whatever module is given goes under the file name of SampleLogic.
        const test::TempFolder forged;
        forged.Write("Code/SampleLogic.dll.bytes", module);
        forged.Write("GameMain.template", File::Read(SAMPLE "/built/logic/GameMain.template"));
        pack::BuildCatalog(forged.Path(), serverRoot / "logic/catalog.json");
    }

    /// Launches, and waits for the loader to refuse the logic.
    void ExpectRefused(const std::string& reason) {
        MakePlayerKnown();
        Launch();
        // The log line marks the refusal. The frames after it give a module that was loaded all
        // the same the time to show itself, by a line of its own, its template or its registered
        // type.
        Await([&] { return log.Count(reason) > 0; }, reason);
        Frames(20);
        EXPECT_EQ(log.Count("Sample:"), 0);
        EXPECT_EQ(log.Count("加载GameMain"), 0);
        EXPECT_FALSE(TypeRegistry::Find("GameMain"));
        log.Clear();
    }

    test::TempFolder pictures;
};

TEST_F(MainPath, AFirstStartLeadsFromConsentToTheDownloadedLogic) {
    Launch();
    // Twenty frames on the consent screen give a premature request time to show up.
    Play("wait btn_agree\nframes 20");
    EXPECT_THAT(server.Http().Requests(), IsEmpty()) << "nothing may be sent before consent";
    EXPECT_TRUE(Shows("Vokri 示例游戏"));
    Agree();
    FillInForm();
    // By the time the form is filled in, the lobby has been asked once, but no pack may be
    // requested before the form is confirmed.
    EXPECT_EQ(LobbyMessages(2).size(), 1);
    EXPECT_THAT(Requests(".pk123"), IsEmpty());
    ConfirmForm();

    Play("wait Home");
    EXPECT_THAT(AudioSource::AllVoices(), SizeIs(1));
    AwaitGame();
    EXPECT_TRUE(Shows("已登录：Guest"));
    EXPECT_TRUE(Shows("已应答：你好，Guest"));
    EXPECT_THAT(Requests(".zip"), testing::Contains("/files/maingame.zip.pk123?rid=1"));
    EXPECT_EQ(StoredIdentity::RealName() + StoredIdentity::IdCard(), kName + kNumber);
    EXPECT_THAT(host.Commands(), IsSupersetOf({"zel_get_use_idea_privacy||||", "zel_start_up_state||||"}));

    // The start UI need not vanish at the moment of the handover, so it gets some frames to go.
    Frames(20);
    EXPECT_FALSE(SceneObject::Find("UIStartRoot"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(MainPath, ThePlayersSecondStartAsksNothingAndDownloadsNothing) {
    const test::CommandResult first = RunPlayer({"--script", FIRST_START});
    ASSERT_EQ(first.status, 0) << first.output;
    // Standard error is plain text.
    EXPECT_THAT(first.output,
                AllOf(HasSubstr("UIPLogo.Hide\n"), Not(HasSubstr("<color=")), Not(HasSubstr("</color>"))));
    // The file list and the catalog are read at every start, to learn that nothing is new.
    const auto downloads = [&] {
        return Requests("/files/").size() - Requests("/files.dat").size() - Requests("/catalog.json").size();
    };
    // The server runs in this process and outlives each player, so its list still holds the first
    // player's downloads. Neither of the next two starts may add to them: one ends at the
    // handover, the other goes on to the menu.
    const size_t before = downloads();

    EXPECT_EQ(RunPlayer({"--until", "handover"}).status, 0);
    EXPECT_EQ(RunPlayer({"--script", pictures.Write("again", "wait Home/Menu\nquit")}).status, 0);
    EXPECT_EQ(downloads(), before);
}

// The player is measured from outside: the most memory that it held, and that it ended by itself, in seconds. The
// sanitizers' own bookkeeping would be measured too, so under them only the rest is checked.
TEST_F(MainPath, AnEndlessLobbyReplyEndsInTheMessageBoxWithinSecondsAndLittleMemory) {
#if VOKRI_ADDRESS_SANITIZER || VOKRI_THREAD_SANITIZER
    constexpr bool kMeasured = false;
#else
    constexpr bool kMeasured = true;
#endif
    MakePlayerKnown();
    // The player is another process and reads the stored file, so consent and identity have to be
    // on the disk before it starts.
    ASSERT_TRUE(Preferences::Save());
    const std::string script = pictures.Write("flooded", "wait Options/btn_confirm\nquit");
    // The first reply gives no length and would end only when the connection closes; the second
    // announces 400,000,000 bytes. Both must fail with the same error code.
    for (const char* head :
         {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 400000000\r\n\r\n"}) {
        const test::FloodServer flood(head);
        package.Write(
            "vokridat/net.txt",
            fmt::format("[release]\nhttp_url={0}lobby?v=\nget_res_down_url={0}GetResDownUrl.do?\n", flood.Url()));
        const test::CommandResult result = RunPlayer({"--script", script}, 20);
        EXPECT_EQ(result.status, 0) << head << result.output;
        EXPECT_THAT(result.output, HasSubstr("HandleHttpStatus:iMsgType=2,iErrorCode=17")) << head;
        // This is 64 MiB, far below the length announced by the second reply, so the player must
        // have stopped reading early.
        EXPECT_LT(flood.MostSent(), size_t{64} << 20) << head;
    }
    rusage children{};
    // Covers children that have ended and been waited for, and gives the peak of the largest one,
    // not a sum. Asked after the loop, it takes in the players of both replies; the limit is 250
    // MiB.
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    if (kMeasured) {
        EXPECT_LT(children.ru_maxrss, 250 * 1024) << "KiB at the most";
    }
}

// Such a picture once kept the decoder reading for ever: the player drew no frame, and its own time-out never came.
TEST_F(MainPath, ADamagedLogoIsNamedAndTheStartGoesOn) {
    package.Write("vokridat/logo2.png", FromHex(test::kPngEndingAfterText).value());
    // The player is to end itself after 20 s, but a stuck frame would keep that from happening.
    // The wait of 30 s from outside ends the test in that case too.
    test::ChildProcess player(
        PlayerCommand({"--script", pictures.Write("consent", "click btn_agree\nframes 2\nquit")}, 20));
    ASSERT_EQ(player.Wait(30), 0) << player.Output();
    EXPECT_THAT(player.Output(),
                HasSubstr("vokridat/logo2.png: a damaged PNG: it ends at byte 48 without its end chunk"));
}

// One byte every 100 ms is never silent for long, and at that pace the reply would take over half an hour.
TEST_F(MainPath, ADrippedLobbyReplyEndsInTheMessageBoxWithinSeconds) {
    MakePlayerKnown();
    ASSERT_TRUE(Preferences::Save());
    // Rewrites the file for the player alone, as this process has already loaded its settings. The
    // 20,000 bytes would take 2,000 s at the drip's pace, so the limit of 2 s must apply to the
    // exchange as a whole and not to the silence between bytes.
    pack::GenerateSettings(package.Path(), SAMPLE "/code.key", {{"exchange_timeout_seconds", "2"}});
    const test::DripServer drip("HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n");
    package.Write("vokridat/net.txt", fmt::format("[release]\nhttp_url={}lobby?v=\n", drip.Url()));
    const test::CommandResult result =
        RunPlayer({"--script", pictures.Write("dripped", "wait Options/btn_confirm\nquit")}, 20);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("HandleHttpStatus:iMsgType=2,iErrorCode=14"));
}

TEST_F(MainPath, RefusedConsentEndsThePlayerWithStatus4HavingSentNothing) {
    // Has no quit step, so it must be the confirmed refusal that ends the player.
    const std::string refuse = pictures.Write("refuse", "click btn_reject\nclick Options/btn_confirm");
    EXPECT_EQ(RunPlayer({"--until", "handover", "--script", refuse}).status, 4);
    EXPECT_THAT(server.Http().Requests(), IsEmpty());
    EXPECT_FALSE(Preferences::Has("zel_has_get_pricacy"));
}

TEST_F(MainPath, TheHostsOneKeyCertificationNeedsNoTyping) {
    SetAgent("is_support_zffb_certif=1");
    host.AnswerCommand("is_support_zffb_certif", "yes");
    GiveConsent();
    Launch();
    Play("click txt_zfbCertification");
    // The app's command carries "local-authorisation", and the answer below brings it back as
    // "trans" next to the code.
    Await(
        [&] { return Value(host.Commands(), testing::Contains(StartsWith("zfbonekeyrealname|local-authorisation"))); });
    SendFromHost(R"(nativeCallbackZfbCertification|0|{"error":0,"trans":"local-authorisation","msg":")" + kAuthCode +
                 "\"}");
    AwaitGame();
    // No form was filled in and GiveConsent stores no name, so the name has come through the
    // certification.
    EXPECT_EQ(StoredIdentity::RealName(), kName);

    // An answer that comes when the game is already running must not lead to a second message of
    // type 2624.
    SendFromHost("nativeCallbackZfbCertification|0|" + kAuthCode);
    EXPECT_EQ(LobbyMessages(2624).size(), 1);
}

TEST_F(MainPath, AnOptionalUpdateMayBeDeclined) {
    OfferApp(1);
    Play("click Options/btn_cancel");
    AwaitGame();
    EXPECT_THAT(Requests("new.apk"), IsEmpty());
}

TEST_F(MainPath, AForcedUpdateEndsAtTheInstaller) {
    serverRoot.Write("new.apk", "the new app");
    OfferApp(2);
    EXPECT_FALSE(SceneObject::Find("Options/btn_cancel"));
    Acknowledge("新版本来了");
    Await([&] { return host.Count("InstallApp") == 1; });
    EXPECT_EQ(data.Read("vokridat/newversiongame.apk"), "the new app");
    // Ten more seconds of app time show that the game does not start behind the installer.
    Frames(100, 0.1f);
    EXPECT_FALSE(AppMain::g_bStartLua);
}

TEST_F(MainPath, AnAcceptedOptionalUpdateThatCannotBeDownloadedIsFatal) {
    // Unlike the test of the forced update, this one writes no new.apk for the server to offer.
    OfferApp(1);
    Acknowledge("新版本来了");
    ExpectFatal("下载最新版本失败,请重新启动游戏");
}

TEST_F(MainPath, AnEndlessAppPackageIsFatalAndLeavesNoFile) {
    // Changes the loaded settings only, which is enough because the app runs in this process. The
    // stream never ends by itself, so it is this bound that has to stop it.
    Settings::Set("max_app_package_size", "1000000");
    const test::FloodServer flood("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    ExpectUpdateToFail(flood.Url());
    const std::string package = data / "vokridat/newversiongame.apk";
    // Neither the package nor a partly written file may stay behind.
    EXPECT_FALSE(File::Exists(package) || DownloadOne::HasLeftover(package));
    // While the server is still sending, the amount could grow, so it is read only once the
    // connection is over.
    ASSERT_TRUE(test::WaitUntil([&] { return flood.IsIdle(); }));
    EXPECT_LT(flood.MostSent(), size_t{64} << 20);
}

// As on most phones, the package's bound is beyond the room on the device.
TEST_F(MainPath, AnAppPackageOfNoLengthStopsShortOfFillingTheDevice) {
    // The device has 96 MiB and sits where the package is stored. As 67108864 bytes, or 64 MiB,
    // have to stay free, the download must stop after 32 MiB at the most.
    const test::SmallFileSystem device(data / "vokridat", 96 << 20);
    // Not every machine lets a test set up such a file system, and the reason is then given for
    // the skip.
    if (!device.Missing().empty()) GTEST_SKIP() << device.Missing();
    const uint64_t before = device.FreeSpace();
    const test::FloodServer flood("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    ExpectUpdateToFail(flood.Url());
    // Equal to the byte, so the broken download has given back all that it wrote.
    EXPECT_EQ(device.FreeSpace(), before);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("would leave less than 67108864 bytes free")));
}

TEST_F(MainPath, ALimitThatIsNotUnderstoodEndsTheStartAndSaysWhere) {
    // The value goes only into the file, so the player meets it at its start, while this process
    // keeps the settings that it has loaded.
    pack::GenerateSettings(package.Path(), SAMPLE "/code.key", {{"min_download_rate", "1k"}});
    const test::CommandResult result = RunPlayer({"--until", "handover"}, 20);
    EXPECT_EQ(result.status, 2) << result.output;
    // The `/` binds before the `+`, so the expected message holds the full path of the settings
    // file.
    EXPECT_THAT(result.output, HasSubstr("min_download_rate in " + package / "settings.json" + " is \"1k\""));
    EXPECT_THAT(server.Http().Requests(), IsEmpty());
}

TEST_F(MainPath, ADeadLobbyIsFatalAndQuitsEvenWithBadStartParameters) {
    package.Write("vokridat/net.txt", "[release]\nhttp_url=http://127.0.0.1:1/lobby?v=\n");
    // Broken JSON that contains the word nbscheme. It must not count as a start from the host app,
    // so the message box ends in ExitGame and not in a return to that app.
    host.AnswerCommand("get_start_app_param", "{nbscheme");
    MakePlayerKnown();
    Launch();
    ExpectFatal("网络连接失败,请检查您的网络并重新启动游戏");
    EXPECT_EQ(host.Count("ExitGame"), 1);
    EXPECT_EQ(log.Count("the lobby at \"http://127.0.0.1:1/lobby?v=\" gave no version check reply. That URL is "
                        "http_url in section [release] of " +
                        package.Path() + "/vokridat/net.txt: check it"),
              1);
}

TEST_F(MainPath, AFailedResourceQueryIsFatalAndReturnsToTheHostApp) {
    Spoil("GetResDownUrl", [](Reply& reply) { reply = {500}; });
    // Valid this time, so the fatal message leads back to the host app by zel_back_to_nb_lobby,
    // and ExitGame is not called.
    host.AnswerCommand("get_start_app_param", R"({"nbscheme": "nb"})");
    MakePlayerKnown();
    Launch();
    ExpectFatal("获取资源下载路径失败");
    EXPECT_THAT(host.Commands(), testing::Contains("zel_back_to_nb_lobby||nb||"));
    EXPECT_THAT(log.Errors(), Contains(AllOf(HasSubstr("the resource query \"" + server.Url("/GetResDownUrl.do?v=")),
                                             HasSubstr("It is built on get_res_down_url in section [release] of " +
                                                       package.Path() + "/vokridat/net.txt"))));
    EXPECT_EQ(host.Count("ExitGame"), 0);
}

TEST_F(MainPath, AResourceQueryAnswerOfMoreThanAURLIsFatal) {
    // The status stays as it was and only the body is wrong: 1 MiB of one letter must not be taken
    // for an address.
    Spoil("GetResDownUrl", [](Reply& reply) { reply.body = std::string(1 << 20, 'a'); });
    MakePlayerKnown();
    Launch();
    ExpectFatal("获取资源下载路径失败");
}

TEST_F(MainPath, ADeadResourceServerIsFatal) {
    // The query itself succeeds and only the address in its answer leads nowhere, so the start
    // fails one step later and with another message.
    Spoil("GetResDownUrl", [](Reply& reply) { reply.body = "http://127.0.0.1:1/maingame"; });
    MakePlayerKnown();
    Launch();
    ExpectFatal("更新资源失败，请重新启动游戏1");
}

TEST_F(MainPath, APackDownloadShowsWhatTheNewContentBrings) {
    serverRoot.Write("maingame/versioninfo.txt", "新地图、新角色和新音乐");
    // Holds the pack back until Release is called, so that the download screen stays open while
    // its text is awaited.
    Spoil("maingame.zip", [](Reply& reply) { reply.holdAfter = 100; });
    MakePlayerKnown();
    Launch();
    AwaitText("新地图、新角色和新音乐");
    server.Http().Release();
    AwaitGame();
    EXPECT_THAT(Requests("versioninfo"), ElementsAre("/files/maingame/versioninfo.txt?rid=1"));
}

TEST_F(MainPath, AVersionInfoOfMoreThanAFewLinesIsNeitherShownNorHeld) {
    serverRoot.Write("maingame/versioninfo.txt", std::string(1 << 20, 'x'));
    Spoil("maingame.zip", [](Reply& reply) { reply.holdAfter = 100; });
    MakePlayerKnown();
    Launch();
    // The missing text proves something only after the reply of 1,048,576 bytes has been refused,
    // so that line is awaited first. The pack is still held back at this point.
    Await([&] { return log.Count("FetchVersionInfo => the reply is longer than 8192 bytes") == 1; });
    EXPECT_FALSE(Shows("xxxxxxxxxx"));
    server.Http().Release();
    AwaitGame();
}

TEST_F(MainPath, ATestersCustomResourceServerIsUsedAtOnce) {
    SetAgent("use_section=test");
    MakePlayerKnown();
    Preferences::SetString("kz_gm_res_server", "Custom");
    Preferences::SetString("kz_gm_res_server_ip", "127.0.0.1");
    Launch();
    // The sixty frames show that the start waits for the tester: no lobby message may go out while
    // the dialog is open.
    Play("wait btn_close\nframes 60");
    EXPECT_THAT(LobbyMessages(2), IsEmpty());
    Play("type ResServer/Port " + std::to_string(server.Http().Port()) + "\nclick btn_confirm");
    AwaitGame();
    // The address from the dialog takes the place of the resource query, so that is never sent.
    EXPECT_THAT(Requests("GetResDownUrl"), IsEmpty());
    // Each also holds for an empty list, so the list has to be checked for entries as well.
    EXPECT_THAT(Requests(".pk123"), AllOf(Not(IsEmpty()), Each(StartsWith("/local/android/maingame_"))));
}

TEST_F(MainPath, AModuleWithOneChangedByteNeverRuns) {
    Bytes module = File::Read(SAMPLE "/built/logic/Code/SampleLogic.dll.bytes");
    // Flips a single bit in the middle, so the module keeps its length and both its ends.
    module[module.size() / 2] ^= 1;
    ServeLogic(module);
    ExpectRefused("its signature does not verify");
}

TEST_F(MainPath, TheMiniGamesSignedModuleNeverRunsAsTheLogic) {
    // This module is properly signed, but under its own name, so the loader must compare that name
    // with the one it asked for.
    ServeLogic(File::Read(SAMPLE "/built/brakka/Code/SampleBrakkA.dll.bytes"));
    ExpectRefused("The code module SampleLogic.dll was refused: it was signed as SampleBrakkA.dll");
    // The type that the mini game's module would bring must not be registered either.
    EXPECT_FALSE(TypeRegistry::Find("TapGame"));
}

// The first start, in a player of its own, runs version 2 of the logic; then the server offers version 1 again.
TEST_F(MainPath, AnOlderLogicNeverRunsOnADeviceThatHasRunANewerOne) {
    // Kept because ServeLogic overwrites the catalog; writing it back later offers version 1
    // again.
    const Bytes current = File::Read(serverRoot / "logic/catalog.json");
    const std::string newer = pictures / "SampleLogic.dll.bytes";
    const test::CommandResult packed =
        test::RunCommand({VOKRI_PACK, "code", SAMPLE_LOGIC, "--package", package.Path(), "--private-key",
                          SAMPLE "/code.key", "--version", "2", "--out", newer});
    ASSERT_EQ(packed.status, 0) << packed.output;
    ServeLogic(File::Read(newer));
    // Being another process, it leaves no GameMain in this one's TypeRegistry, where ExpectRefused
    // looks for it. What the device has run is remembered in the data folder that both share.
    const test::CommandResult first = RunPlayer({"--script", FIRST_START});
    ASSERT_EQ(first.status, 0) << first.output;

    File::Write(serverRoot / "logic/catalog.json", current);
    ExpectRefused("it is version 1, and this device has run version 2");
}

TEST_F(MainPath, OnlyMoreThanTheAllowedTimeInTheBackgroundRestarts) {
    SetAgent("enter_back_restart_time=60");
    MakePlayerKnown();
    Launch();
    AwaitGame();
    // Exactly 60 s is still allowed, and 61 s is not. The order matters, since the second round
    // needs the game that the first one left running.
    for (const int seconds : {60, 61}) {
        Clock::Set(1'800'000'000'000);
        world.NotifyPause(true);
        Clock::Set(1'800'000'000'000 + seconds * 1000);
        world.NotifyPause(false);
        Frames(1);
        EXPECT_EQ(AppMain::g_bStartLua, seconds == 60);
    }
    // The restart has to close the old game's connection as well.
    EXPECT_FALSE(GameSocket::IsConnect("game"));
}

TEST_F(MainPath, FiftyRestartsLeakNothing) {
    package.Write("vokridat/logo.txt", "[logo]\nshowTime=0.2\n");
    MakePlayerKnown();
    Launch();
    AwaitGame();
    const auto restart = [&](int round) {
        // Even rounds restart through the host's message and odd ones through the menu, so both
        // ways are tried 25 times.
        if (round % 2 == 0) SendFromHost("nb_enter_vokri_req");
        if (round % 2 == 1) Play("click Menu/Restart");
        AwaitRestart();
        Frames(10, 0.1f);
    };
    // One round of each kind comes before the counting, so that what is created once, at first
    // use, does not look like a leak.
    restart(0);
    restart(1);
    const size_t objects = world.EntityCount(), threads = test::ThreadCount(), descriptors = test::DescriptorCount();

    for (int round = 0; round < 50; ++round) restart(round);
    // One message for each start: the launch, the two rounds before the counting and the fifty
    // after it make 53.
    EXPECT_EQ(LobbyMessages(3).size(), 53);
    EXPECT_EQ(world.EntityCount(), objects);
    // Idle workers and connections, the server's too, take a moment to go.
    EXPECT_TRUE(StepUntil([&] { return test::ThreadCount() <= threads && test::DescriptorCount() <= descriptors; }))
        << test::ThreadCount() << " threads after " << threads << ", " << test::DescriptorCount()
        << " descriptors after " << descriptors;
}

}  // namespace
}  // namespace vokri
