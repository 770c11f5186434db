// The mini-game path from end to end, through the real screens and against real servers.

#include "apps/pack/Pack.h"
#include "core/content/AssetUtilU5.h"
#include "core/streams/DataOutputStream.h"
#include "platform/base/Text.h"
#include "platform/content/TextAsset.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/io/Json.h"
#include "startup/entry/AppMainMin.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPVideo.h"
#include "tests/startup/entry/AppTest.h"
#include "tests/support/VideoFile.h"

namespace vokri {
namespace {

using namespace engine;
using namespace testing;
using GameBase::AppMainMin;
using Reply = devserver::HttpServer::Reply;

class MiniGamePath : public test::AppTest {
protected:
    MiniGamePath() {
        SetAgent("start_mmm_game=1");
        GiveConsent();
    }

    /// Publishes a web or script game that holds nothing but its marker.
    void PublishGame05() {
        const test::TempFolder work;
        work.Write("MiniGame05/res_info.txt", "five");
        pack::PublishModule(pack::BuildModule(work / "MiniGame05", work / "built"), serverRoot.Path());
    }

    /// Overwrites integers, from this offset on, in each reply that chooses a game.
    void PatchReply(std::map<size_t, std::vector<int>> patches) {
        Spoil("/lobby", [=](Reply& reply) {
            if (reply.body.size() != 2 * 652) return;
            for (const auto& [offset, values] : patches) {
                DataOutputStream bytes;
                for (const int value : values) bytes.WriteInt(value);
                reply.body.replace(2 * offset, 8 * values.size(), ToHex(bytes.ToByteArray(), HexCase::Upper));
            }
        });
    }

    /// The JSON of each mini-game request.
    std::vector<std::string> Queries() const {
        std::vector<std::string> texts;
        for (const Bytes& message : LobbyMessages(4162)) texts.emplace_back(AsText(message).substr(8));
        return texts;
    }
};

TEST_F(MiniGamePath, AWebGameOpensWithItsAwardsAndEndsInTheMainGame) {
    PublishGame05();
    server.SetAnswers({.miniGameId = 5, .miniGameWebUrl = "https://games.example/five"});
    PatchReply({{8, {7, 8, 0, 9}}, {48, {2, 0, 5, 30}}});
    host.AnswerCommand("get_device_info", "device");
    Launch();
    FillInForm();
    ConfirmForm();
    Await([&] { return host.Count("OpenWebView") == 1; });

    EXPECT_THAT(
        host.Calls(),
        testing::Contains(StartsWith(R"(OpenWebView(https://games.example/five?data={"awards":[{"7":2},{"9":30}]},)")));
    EXPECT_EQ(Preferences::GetString("zel_key_min_game_award_5"), "7,2|9,30");
    EXPECT_THAT(Queries(),
                ElementsAre(R"({"tavoId":"device","realName":null,"idCard":null,"mGameId":3001,"iAgentId":100,)"
                            R"("iOperateType":1,"packageName":"com.velmora.vokri"})",
                            R"({"tavoId":"device","realName":"\u5f20\u4e09","idCard":"11010519491231002X","mGameId":0,)"
                            R"("iAgentId":100,"iOperateType":2,"packageName":null})"));

    for (const char* message : {"nativeXFiveWebViewEvent|OnWebLoaded|", "nativeXFiveWebViewEvent|OnWebFinished"})
        SendFromHost(message);
    Frames(5);
    ASSERT_TRUE(world.FindFirst<AppMainMin>());
    // A host may report the end twice.
    for (int i = 0; i < 2; ++i) SendFromHost("nativeXFiveWebViewEvent|OnWebFinished|");
    AwaitGame();
}

TEST_F(MiniGamePath, AScriptGameIsDownloadedOnceAndHandedOver) {
    PublishGame05();
    server.SetAnswers({.miniGameId = 5});
    Launch();
    FillInForm();
    ConfirmForm();
    Await([] { return AppMainMin::g_bStartLua; });
    EXPECT_EQ(AssetUtilU5::LoadText("MiniGame05/res_info", false)->Text(), "five");
    EXPECT_EQ(Preferences::GetInt("key_zel_has_start_up_mmmgame"), 1);
    EXPECT_FALSE(SceneObject::Find("UIStartRoot"));

    // Such a game certifies at every start, with the stored identity filled in.
    Preferences::SetInt("kz_force_start_mini_game", 1);
    world.FindFirst<AppMainMin>()->ReStartGame();
    ConfirmForm();
    Await([] { return AppMainMin::g_bStartLua; });
    EXPECT_THAT(Requests("GetResDownUrl"), ElementsAre(HasSubstr("v=minigame05_")));
}

TEST_F(MiniGamePath, ASceneGameIsFetchedPlayedAndLeft) {
    MakePlayerKnown();
    PatchReply({{96, {0}}, {616, {1}}});
    Launch();
    Play("click Ball");
    EXPECT_TRUE(Shows("得分 1"));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_THAT(Requests("catalog_"),
                ElementsAre(MatchesRegex("/update/android/brakka_.*/catalog_release_1.0.json.1")));
    EXPECT_EQ(Preferences::GetString("key_start_bomb_game_param"),
              R"({"userId":0,"userToken":"","strRealName":"\u5f20\u4e09","strIdCard":"11010519491231002X",)"
              R"("strAppSection":"release","iCsVersionNum":50,"bIsDirected":true})");

    Play("click Leave");
    AwaitGame();
    EXPECT_GT(Screen::Width(), Screen::Height());
}

TEST_F(MiniGamePath, TheGameLogicCanForceAGameWithoutAskingTheLobby) {
    MakePlayerKnown();
    Preferences::SetInt("key_zel_has_start_up_mmmgame", 1);
    Launch();
    Play("click Menu/MiniGame\nwait Ball");
    EXPECT_THAT(Queries(), IsEmpty());
    EXPECT_FALSE(Preferences::Has("key_zel_wait_award_mingame_id"));
}

TEST_F(MiniGamePath, AStoredCatalogVersionIsUsedOnceAndItsFailureIsFatal) {
    SetAgent("res_section=test");
    server.SetAnswers({.miniGameResVersion = "2.0"});
    MakePlayerKnown();
    Preferences::SetString("brakka_catalog_ver", "3.0");
    Launch();
    Acknowledge("下载资源失败 brakka，请重新启动游戏-1");
    EXPECT_TRUE(world.IsQuitRequested());
    EXPECT_THAT(Requests("catalog_"), Each("/files/brakka/catalog_test_3.0.json?1"));
    EXPECT_EQ(Preferences::GetString("brakka_catalog_ver", "absent"), "");
}

TEST_F(MiniGamePath, WithoutAGameToStartTheMainGameComes) {
    server.SetAnswers({.miniGameId = 2, .miniGameStartShow = 0});
    MakePlayerKnown();
    Launch();
    AwaitGame();
    EXPECT_EQ(Preferences::GetInt("key_zel_played_mingame_id"), 2);
}

TEST_F(MiniGamePath, AReplyTooShortForItsResultCertifiesNobody) {
    Launch();
    FillInForm();
    Spoil("/lobby", [](Reply& reply) { reply.body = "0000"; });
    ConfirmForm();
    Acknowledge("获取信息失败,请检查网络并重启游戏");
    EXPECT_TRUE(world.IsQuitRequested());
    EXPECT_FALSE(StoredIdentity::IsComplete());
}

TEST_F(MiniGamePath, AConfirmationThatWasNotAskedForLeavesTheStoredIdentityAlone) {
    MakePlayerKnown();
    PatchReply({{100, {GameBase::ZelMinGameResMsg::kIdentityCheck}}});
    Launch();
    Await([&] { return log.Count("AppMainMin.ReStartGame") > 0; });
    EXPECT_EQ(StoredIdentity::RealName(), kName);
    EXPECT_EQ(log.Count("error iOperateType=2"), 1);
}

// Whoever asks the lobby, every listener hears the answer.
TEST_F(MiniGamePath, OnlyAConfirmationOfTheCheckThatWaitsEndsTheForm) {
    Launch();
    FillInForm();
    PatchReply({{100, {GameBase::ZelMinGameResMsg::kQuery}}});
    ConfirmForm();
    Await([&] { return log.Count("error iOperateType=1") == 1; });
    Frames(20);
    EXPECT_TRUE(world.FindFirst<UIPCertification>()->Object()->IsActiveInHierarchy());
    EXPECT_FALSE(StoredIdentity::IsComplete());
    server.SetFault(nullptr);
    log.Clear();

    const std::string json = R"({"iOperateType":2})";
    DataOutputStream body;
    body.WriteInt(4162);
    body.WriteInt(static_cast<int>(json.size()));
    body.WriteString(json, static_cast<int>(json.size()));
    for (const std::string& url : {AppInfo().szUrl, server.Url("/absent")})
        TQHttpLogicLayer::GetInstance()->SendMsgByte(url, body.ToByteArray(), 4162);
    Await([&] { return log.Count("ignored an answer that no request waits for") == 2; });
    Frames(20);
    EXPECT_TRUE(world.FindFirst<UIPCertification>()->Object()->IsActiveInHierarchy());
    EXPECT_FALSE(StoredIdentity::IsComplete() || Shows("获取信息失败"));
    EXPECT_THAT(log.Errors(), IsEmpty());

    ConfirmForm();
    Await([] { return StoredIdentity::IsComplete(); }, "the confirmed identity");
    EXPECT_EQ(StoredIdentity::RealName(), kName);
}

TEST_F(MiniGamePath, OnlyTheIdentityThatTheLobbyVerifiedIsStored) {
    server.SetAnswers({.identityRefusal = "姓名与号码不符"});
    Launch();
    FillInForm();
    ConfirmForm();
    // As the form does after a one-key certification.
    world.FindFirst<UIPCertification>()->Object()->SetActive(false);
    Acknowledge("姓名与号码不符");
    EXPECT_FALSE(StoredIdentity::IsComplete());

    server.SetAnswers({});
    Spoil("/lobby", [](Reply& reply) { reply.holdAfter = 1; });
    ConfirmForm();
    Play("type WidgetInputRealName/InputField 丰");
    ConfirmForm();
    server.Http().Release();
    Play("wait Ball");
    EXPECT_EQ(StoredIdentity::RealName(), kName);
    EXPECT_THAT(Queries(), SizeIs(3));
}

TEST_F(MiniGamePath, AVideoThatLoopsOrFailsLeavesTheFormAlone) {
    serverRoot.Write("intro.mp4", test::VideoFile(640, 360, 1000));
    server.SetAnswers({.videoUrl = server.Url("/files/intro.mp4")});
    Launch();
    FillInForm();
    const Ref<UIPVideo> video = world.FindFirst<UIPVideo>();
    video->onVideoStarted(nullptr, false);
    video->onVideoException(nullptr, -1, "");
    Frames(50, 0.1f);
    ConfirmForm();
    Play("wait Ball");
    EXPECT_EQ(StoredIdentity::RealName(), kName);
}

TEST_F(MiniGamePath, AVideoOnTheDeviceIsNeverReadAndTheFormComesAnyway) {
    server.SetAnswers({.videoUrl = "file:///dev/zero"});
    Launch();
    FillInForm();
    ConfirmForm();
    Play("wait Ball");
    EXPECT_EQ(log.Count("Refused to fetch \"file:///dev/zero\""), 1);
    log.Clear();
}

}  // namespace
}  // namespace vokri
