// The decisions of the entry components and their start UI, and their base class.

#include "core/config/MyPlayerPrefs.h"
#include "core/content/ABResources.h"
#include "core/host/PlatformAPI.h"
#include "platform/device/DebugTools.h"
#include "platform/device/Preferences.h"
#include "startup/entry/AppMain.h"
#include "startup/entry/AppMainMin.h"
#include "startup/entry/UIStartRoot.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/lobby/TQHttpTrack.h"
#include "startup/screens/UIPLogo.h"
#include "tests/startup/entry/AppTest.h"

namespace vokri {
namespace {

using namespace engine;
using namespace testing;
using namespace GameBase;
using enum AppMain::START_ST;
using RootState = UIStartRoot::START_UP_ST;

// Looks up the entry component and the start UI in the world at each call, so a restart that
// replaces them leaves no stale reference here. The app info comes from a singleton instead, so
// tests that depend on it must set it themselves.
class Entry : public test::AppTest {
protected:
    static HttpAppInfo& Info() { return TQHttpLogicLayer::GetInstance()->m_AppInfo; }
    Ref<AppMain> Main() const { return world.FindFirst<AppMain>(); }
    Ref<UIStartRoot> Root() const { return world.FindFirst<UIStartRoot>(); }

    /// Leaves a new entry component that has just been created.
    void Restart() {
        const Ref<AppMain> old = Main();
        old->ReStartGame();
        // The old reference turns false once its component is destroyed. Waiting for both
        // conditions makes sure that the component found is not the one that is about to go.
        Await([&] { return !old && Main(); });
    }
};

TEST_F(Entry, StartParametersMarkASubGameAndBadOnesCountAsNone) {
    // Room types 30000 to 39999 give GAME_QRNT, and their neighbours 29999 and 40000 keep
    // GAME_ZEL. The text "{}" counts as no parameters, but "{ }" marks a sub-game. One bad field
    // voids the rest: 4294967296 is 2 to the 32nd and does not fit, so its valid room type 30000
    // is dropped too. A user id in quotes is accepted.
    const struct {
        const char* params;
        bool isSubGame;
        int gameType = HttpAppInfo::GAME_ZEL;
        int userId = 0;
    } cases[] = {
        {"{}", false},
        {"{ }", true},
        {"[1, 2]", false},
        {"nonsense", false},
        {R"({"room_type": "high", "userId": 7})", false},
        {R"({"room_type": 30000, "userId": 4294967296})", false},
        {R"({"room_type": 29999, "userId": "7"})", true, HttpAppInfo::GAME_ZEL, 7},
        {R"({"room_type": 30000})", true, HttpAppInfo::GAME_QRNT},
        {R"({"room_type": 39999})", true, HttpAppInfo::GAME_QRNT},
        {R"({"room_type": 40000})", true},
        {R"({"room_type": -2147483648})", true},
    };
    Launch();
    for (const auto& [params, isSubGame, gameType, userId] : cases) {
        // Reset for each case, so that a leftover cannot pass for a result: the GAME_QRNT of 39999
        // could otherwise still stand when 40000 is checked.
        Info().bIsNbSubGame = false;
        Info().iGameType = HttpAppInfo::GAME_ZEL;
        TQHttpTrack::m_iUserID = 0;
        // Has to be in place before the restart, since the new component is the one that asks for
        // it.
        host.AnswerCommand("get_start_app_param", params);
        Restart();
        EXPECT_THAT(std::tuple(Info().bIsNbSubGame, Info().iGameType, TQHttpTrack::m_iUserID),
                    FieldsAre(isSubGame, gameType, userId))
            << params;
        EXPECT_TRUE(Root()) << params;
    }
}

TEST_F(Entry, ASubGameIsNotAskedForConsentAndLoadsItsOwnModule) {
    host.AnswerCommand("get_start_app_param", "{ }");
    Preferences::SetInt("kz_need_skip_pre_cert", 1);
    Launch();
    // Neither Agree nor FillInForm has been called, so reaching the menu shows that no consent or
    // certification screen stood in the way.
    AwaitGame();
    EXPECT_EQ(PlatformAPI::g_strPlayerPrefsFile, "qozelinfo.ini");
    EXPECT_THAT(log.Warnings(), testing::Contains(HasSubstr("bossgame")));
    EXPECT_FALSE(Info().bIsNbSubGame) << "the agent file has the last word";
}

TEST_F(Entry, ANewAppVersionWaitsForTheHostsDialogAndThenForTheHost) {
    // A stored 616 does not count as consent: the dialog is still asked for, and 617 is stored
    // once the host reports agreement.
    Preferences::SetInt("zel_has_get_pricacy", 616);
    host.AnswerCommand("show_sdk_privacy_dlg", "0");
    // Holds the start at ST_WAIT_OS_INIT after the agreement, so that the two waits can be told
    // apart.
    host.Answer("IsOsInitFinished", false);
    Launch();
    Frames(3);
    EXPECT_THAT(host.Commands(), testing::Contains("show_sdk_privacy_dlg|StartApp|check|old|"));
    EXPECT_FALSE(SceneObject::Find("btn_agree"));

    // Each of these differs from the accepted "nativeCallBackPrivacyDlg|agree|StartApp|check|old|"
    // in its name, its number of fields or its caller. None may move the state on, and the refusal
    // meant for Login may not quit the app.
    for (const char* message :
         {"", "nativeCallBackPrivacyDlg", "nativeCallBackPrivacyDlg|agree|check", "nativeCallbackZfbCertification|0",
          "nativeCallBackPrivacyDlg|agree|Login|ask|new|", "nativeCallBackPrivacyDlg|refuse|Login|ask|new|",
          "nativeCallBackPrivacyDlg|agree|WebViewClose|check|old|", "nb_enter_vokri_req"}) {
        SendFromHost(message);
        Frames(2);
        EXPECT_EQ(Main()->State(), ST_WAIT_SHOW_PRIVACY) << message;
    }
    EXPECT_FALSE(world.IsQuitRequested());
    // The nb_enter_vokri_req in the list would restart a running game, but here it must not start
    // the entry component again.
    EXPECT_EQ(log.Count("AppMain.StartGame"), 1);

    SendFromHost("nativeCallBackPrivacyDlg|agree|StartApp|check|old|");
    Frames(10);
    EXPECT_EQ(Main()->State(), ST_WAIT_OS_INIT);
    EXPECT_EQ(Preferences::GetInt("zel_has_get_pricacy"), 617);
    // Consent alone is not enough: the crash reporter starts only after the host has finished its
    // own initialisation.
    EXPECT_FALSE(CrashReporter::Get().started);

    host.Answer("IsOsInitFinished", true);
    Frames(2);
    EXPECT_THAT(CrashReporter::Get(),
                AllOf(Field(&CrashReporter::appId, "0a1b2c3d4e"), Field(&CrashReporter::channel, "100")));
    EXPECT_FALSE(DebugConsole::Get().started);

    // A refusal for StartApp still quits the app after an earlier agreement.
    SendFromHost("nativeCallBackPrivacyDlg|refuse|StartApp|check|old|");
    EXPECT_TRUE(world.IsQuitRequested());
}

// The scene written here sets only m_bUseNetRes, so the lobby switch is left out, and the start
// must reach the handover without a single request to the server.
TEST_F(Entry, WithoutTheLobbySwitchItHandsOverWithoutTheNetwork) {
    package.Write("resources/scenes/StartUpScene.scene",
                  R"({"objects": [{"name": "AppMain", "components": [{"AppMain": {"m_bUseNetRes": true}}]}]})");
    SetAgent("use_section=test\nopen_uiauto_sdk=1");
    host.AnswerCommand("has_show_sdk_privacy_dlg", "yes");
    Launch();
    Frames(10);
    EXPECT_TRUE(AppMain::g_bStartLua);
    EXPECT_EQ(Preferences::GetInt("zel_has_get_pricacy"), 617);
    EXPECT_TRUE(DebugConsole::Get().started);
    EXPECT_TRUE(Main()->GetComponent<UiAutomationAgent>());
    EXPECT_EQ(host.Count("SetCallBack"), 0);
    EXPECT_FALSE(ABResources::Instance()->IsExistModule("maingame"));
    EXPECT_THAT(server.Http().Requests(), IsEmpty());
}

TEST_F(Entry, OneThatGivesWayStaysInert) {
    Launch();
    Frames(2);
    const Ref<AppMain> first = Main();
    // Created while the first instance lives, so it has to destroy itself and leave the first one
    // running.
    const Ref<AppMain> duplicate = Make<AppMain>("Duplicate");
    Preferences::SetInt("kz_force_start_mini_game", 1);
    const Ref<AppMain> switched = Make<AppMain>("Switched");
    // Lets this instance outlive a scene load, so that the frames below can show that it does
    // nothing.
    switched->Object()->KeepAcrossScenes();
    // This message quits the app when a live instance gets it, so the missing quit request below
    // proves that this one ignores it.
    switched->HandleSdkNativeEvent("nativeCallBackPrivacyDlg|refuse|StartApp|check|new|");
    Frames(10);

    EXPECT_TRUE(first && !duplicate && world.FindFirst<AppMainMin>());
    EXPECT_EQ(log.Count("AppMain.StartGame"), 1);
    EXPECT_FALSE(AppMain::g_bStartLua || world.IsQuitRequested());
}

TEST_F(Entry, ARestartIsTheLastThingThatAnInstanceDoes) {
    package.Write("resources/scenes/StartUpScene.scene",
                  R"({"objects": [{"name": "AppMain", "components": [{"AppMain": {}}]}]})");
    GiveConsent();
    Launch();
    // This state comes just before the handover, so one more update of the old instance could set
    // g_bStartLua.
    Await([&] { return Main()->State() == ST_WAIT_START_LUA; });
    // With the call inside Restart, three restarts are asked for in the same frame. Only the first
    // may count, because another scene load would destroy the start UI that the first one brought.
    Main()->ReStartGame();
    Main()->ReStartGameMin();
    Restart();
    EXPECT_FALSE(AppMain::g_bStartLua) << "the old instance handed over in its last frame";
    EXPECT_TRUE(Root()) << "a second scene load has destroyed the new start UI";
}

TEST_F(Entry, OnlyAnUnknownPlayerIsCertified) {
    // A login of six characters makes the player known, and one of five does not. Without a login
    // it takes both a certification count of 1 and a stored name of more than one character, so
    // each of the two is also tried with the other missing.
    const struct {
        const char* login;
        int count;
        const char* name;
        bool isAsked;
    } cases[] = {{"12345", 0, "", true},
                 {"123456", 0, "", false},
                 {"", 0, "李四", true},
                 {"", 1, "李", true},
                 {"", 1, "李四", false}};
    GiveConsent();
    Launch();
    Preferences::SetString("key_id_card", "12");
    for (const auto& [login, count, name, isAsked] : cases) {
        Restart();
        // Written with no frame in between, so that the new start finds the values before it
        // decides on certification.
        MyPlayerPrefs::SetString("key_str_login_1", login);
        MyPlayerPrefs::SetInt("key_auto_certification_cnt", count);
        Preferences::SetString("key_real_name", name);
        // Past ST_CHECK_APP_VERSION the decision has been taken: a state up to ST_CERTIFICATION
        // means that the player is asked, and a later one that the form was skipped.
        Await([&] { return Root()->State() > RootState::ST_CHECK_APP_VERSION; });
        EXPECT_EQ(Root()->State() <= RootState::ST_CERTIFICATION, isAsked) << login << " " << count << " " << name;
    }
}

TEST_F(Entry, TheLogoHoldsTheGameBackForItsFullTimeUnlessItMayBeHidden) {
    package.Write("vokridat/logo.txt", "[logo]\nshowTime=4\nshowMinTime=2\n");
    AssetUtilU5::AddResourceDirKey("MainGame");
    for (const bool canHide : {false, true}) {
        UIPLogo::g_NeedLogo = true;
        const Ref<UIStartRoot> root = UIStartRoot::Create(true);
        int completions = 0;
        root->SetCanHideLogo(canHide);
        root->StartUp(false, [&] { ++completions; });
        // Stops just short of the limit. Without hiding, 15 frames of 0.25 s make 3.75 s of the 4
        // s showTime; with it, 7 frames make 1.75 s of the 2 s showMinTime. The three frames that
        // follow pass the limit, at 4.5 s and 2.5 s.
        Frames(canHide ? 7 : 15, 0.25f);
        EXPECT_EQ(completions, 0);
        Frames(3, 0.25f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(world.FindFirst<UIPLogo>());
    }
}

// Records the order in which the base class runs its callbacks, and makes invokeDict public so
// that tests can look at the handles of each name.
class Scripted : public ScriptTool::LuaBehaviour {
public:
    size_t Running(const std::string& name) {
        // Counts the handles whose IsDone gives false; the member function serves as the
        // projection.
        return std::ranges::count(invokeDict[name], false, &RoutineHandle::IsDone);
    }
    using LuaBehaviour::invokeDict;

    std::vector<std::string> replayed;

private:
    void DoAwake(CallMode) override { replayed.push_back("create"); }
    void DoOnEnable(CallMode) override { replayed.push_back("enable"); }
    void DoStart(CallMode) override { replayed.push_back("start"); }
};

using ScriptBase = test::WorldTest;

TEST_F(ScriptBase, BindingCreatesAnObjectThatWasNeverActiveAndLeavesItInactive) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    const Ref<Scripted> script = Make<Scripted>("Child", parent->GetTransform());
    script->Object()->SetActive(false);
    script->BindLuaTable();
    // The child is inactive itself and sits under an inactive parent, so the callbacks come from
    // the binding. It stops before "start", and both objects must be inactive again afterwards.
    EXPECT_THAT(script->replayed, ElementsAre("create", "enable"));
    EXPECT_FALSE(parent->IsActiveSelf() || script->Object()->IsActiveSelf());
}

TEST_F(ScriptBase, InvokesFollowTheirClocksAndAreCancelledByName) {
    const Ref<Scripted> script = Make<Scripted>();
    script->LuaInvoke(1, "game", {});
    script->LuaInvokeRealtime(1, "real", {});
    script->LuaInvokeRepeating(0, 1, "repeat", {});
    script->LuaInvokeRepeatingRealtime(0, 1, "repeat", {});
    // Stops the game clock only. After three frames of 1 s the "game" invoke is still waiting, the
    // "real" one has run, and both repeats go on, since a repeat has no end of its own.
    Time::SetScale(0);
    Frames(3, 1);
    EXPECT_THAT(std::tuple(script->Running("game"), script->Running("real"), script->Running("repeat")),
                FieldsAre(1, 0, 2));

    // Copies of the handles, so that the checks below do not depend on what cancelling does to the
    // entries of invokeDict.
    const std::vector<RoutineHandle> repeats = script->invokeDict["repeat"], game = script->invokeDict["game"];
    script->CancelLuaInvoke("unknown");
    script->CancelLuaInvoke("repeat");
    EXPECT_TRUE(repeats[0].IsDone() && repeats[1].IsDone() && !game[0].IsDone());
    script->CancleLuaInvokeAll();
    EXPECT_TRUE(game[0].IsDone());
}

}  // namespace
}  // namespace vokri
