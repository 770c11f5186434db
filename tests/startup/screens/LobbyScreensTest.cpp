/*
 * Drives the version check and the identity form against a local HTTP server and a recorded host,
 * tapping controls by name and stepping frames until something can be observed. One fixture lists
 * the results its panel reports, the other counts calls of the end callback. Server answers and
 * faults stay set until changed, so a test that tries several has to clear them before it can
 * expect success.
 */
#include "core/host/PlatformAPI.h"
#include "platform/device/VideoPlayer.h"
#include "platform/ui/controls/InputField.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPCertificationLogic.h"
#include "startup/screens/UIPCheckVersion.h"
#include "startup/screens/UIPMessageBox.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/update/DownloadOne.h"
#include "tests/startup/screens/ScreenTest.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/VideoFile.h"

namespace vokri {
namespace {

using namespace engine;
using GameBase::UIPStartLoading;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum UIPCheckVersion::CHECK_RESULT;

// The loading screen is opened once per test and shared by its checks, while Check replaces the
// panel each time, so the list holds what the latest panel reported.
class VersionCheck : public test::ScreenTest {
protected:
    /// Runs a check on a new panel until it has a result or shows the server's text.
    void Check(int versionResult, std::string updateUrl = "") {
        server.SetAnswers({.globalRid = 77,
                           .versionResult = versionResult,
                           .updateText = "有新版本",
                           .updateUrl = updateUrl.empty() ? server.Url("/files/new.apk") : updateUrl});
        // The old panel goes before the list is cleared, so that nothing it still reports can
        // count for the new check. It may be gone already, as after a declined update.
        if (panel) DestroyImmediate(panel->Object());
        results.clear();
        panel = Open<UIPCheckVersion>();
        panel->SetUIStartUpLoading(loading);
        panel->StartUp([this](UIPCheckVersion::CHECK_RESULT result) { results.push_back(result); });
        EXPECT_EQ(TextOf(loading, "txt_content_left"), "正在检查游戏版本，请稍后");
        ASSERT_TRUE(StepUntil([&] { return !results.empty() || Shows(panel, "Base"); }));
    }

    Ref<UIPStartLoading> loading = Open<UIPStartLoading>();
    Ref<UIPCheckVersion> panel;
    std::vector<UIPCheckVersion::CHECK_RESULT> results;
};

TEST_F(VersionCheck, AnUpToDateAppGoesOnAndDropsItsInstaller) {
    host.AnswerCommand("get_device_info|oaid", "the-oaid");
    // An update is downloaded to this same path, so the file plays a package left from an earlier
    // update.
    const std::string installer = data.Write("vokridat/newversiongame.apk", "old");
    Check(0);
    EXPECT_THAT(results, ElementsAre(RT_OK));
    EXPECT_EQ(info.iResGlobalRid, 77);
    EXPECT_FALSE(File::Exists(installer));
    EXPECT_EQ(loading->ShowProgressRate(), 1);

    const auto sent = XConvert::ToObject<CheckVersionMsg>(server.LobbyMessages().at(0).bytes);
    EXPECT_EQ(sent.iVersionNum, 617);
    EXPECT_EQ(sent.strOAID, "the-oaid");
}

TEST_F(VersionCheck, OnlyAnOptionalUpdateCanBeDeclinedAndASubGameIsOfferedNone) {
    Check(1);
    EXPECT_EQ(TextOf(panel, "txt_content"), "有新版本");
    Tap(panel, "btn_cancel");
    EXPECT_THAT(results, ElementsAre(RT_OK));
    EXPECT_FALSE(panel);

    Check(3);
    EXPECT_FALSE(Shows(panel, "btn_cancel"));
    EXPECT_EQ(FindPart<Transform>("btn_confirm", panel)->LocalPosition().x, 0);
    Tap(panel, "btn_confirm");
    EXPECT_THAT(results, ElementsAre(RT_QUIT));

    info.bIsNbSubGame = true;
    // Cleared first, so that the 77 below can only have come from this check. Result 2 prompts in
    // the main app, but here it passes straight to RT_OK.
    info.iResGlobalRid = 0;
    Check(2);
    EXPECT_THAT(results, ElementsAre(RT_OK));
    EXPECT_EQ(info.iResGlobalRid, 77);
}

TEST_F(VersionCheck, AnAcceptedUpdateIsDownloadedAndInstalled) {
    // 3 << 19 is 1572864 bytes, or 1.5 times 1048576, which the loading screen shows as 1.50M.
    const std::string app(3 << 19, 'a');
    served.Write("new.apk", app);
    Check(2);
    Tap(panel, "btn_confirm");
    EXPECT_FALSE(Shows(panel, "Mask"));
    // Success reports no result, because the package is handed to the host instead; the log is
    // therefore what the wait can go by.
    ASSERT_TRUE(StepUntil([&] { return log.Count("OnDownloadOneSuccess") > 0; }));
    EXPECT_TRUE(data.Read("vokridat/newversiongame.apk") == app);
    EXPECT_THAT(host.Calls(), Contains(HasSubstr(data / "vokridat/newversiongame.apk")));
    EXPECT_EQ(TextOf(loading, "txt_progress_right"), "1.50M/1.50M");
    EXPECT_THAT(TakeEvents(), Contains("loading_end loading_check_version_update"));
    EXPECT_THAT(results, IsEmpty());
}

// One server names a terabyte, the other no length and no end.
TEST_F(VersionCheck, AnAppPackagePastItsBoundFailsAndLeavesNoFile) {
    Settings::Set("max_app_package_size", "1000000");
    const std::string package = data / "vokridat/newversiongame.apk";
    // The first length can be refused from the header alone; the second reply has none, so the
    // bound has to be applied to the bytes as they arrive.
    for (const char* head :
         {"HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"}) {
        const test::FloodServer flood(head);
        Check(2, flood.Url());
        Tap(panel, "btn_confirm");
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 0.5f));
        EXPECT_THAT(results, ElementsAre(RT_DOWN_ERROR)) << head;
        EXPECT_FALSE(File::Exists(package) || DownloadOne::HasLeftover(package));
    }
}

TEST_F(VersionCheck, ReportsAFailedDownloadADeadLobbyAndAReplyWithoutAResult) {
    Check(1);
    Tap(panel, "btn_confirm");
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 0.5f));
    EXPECT_THAT(results, ElementsAre(RT_DOWN_ERROR));

    for (const Reply& bad : {Reply{.status = 500}, Reply{.body = "000000"}}) {
        // The handler is still installed when the loop is over and its list of replies is gone, so
        // it holds a copy of the reply.
        server.SetFault([bad](const Request&, Reply& reply) { reply = bad; });
        Check(0);
        EXPECT_THAT(results, ElementsAre(RT_NET_ERROR));
    }
}

constexpr char kName[] = "李四";
constexpr char kNumber[] = "11010519491231002X";

class Certification : public test::ScreenTest {
protected:
    // Runs after each test of this fixture and fails it if personal data or the authorisation code
    // was logged. ASSERT cannot be used in a destructor, hence EXPECT.
    ~Certification() override {
        for (const char* secret : {kName, "张三", kNumber, "the-code"}) EXPECT_EQ(log.Count(secret), 0) << secret;
    }

    void Start() {
        logic = Open<UIPCertificationLogic>();
        form = FindPart<UIPCertification>("UIPCertification", logic);
        // The 5 is the game id that the video request must carry. The form is still hidden at 1.9
        // and shows once 0.1 more has passed, so the delay ends at 2.0.
        logic->StartUp([this] { ++ends; }, 5);
        Frames(1, 1.9f);
        EXPECT_FALSE(Shows(form, "Base"));
        Frames(1, 0.1f);
        EXPECT_TRUE(Shows(form, "Base"));
    }

    void Submit(const std::string& name, const std::string& number) {
        FindPart<InputField>("Base/WidgetInputRealName/InputField", form)->SetText(name);
        FindPart<InputField>("Base/WidgetInputIDCard/InputField", form)->SetText(number);
        Tap(form, "Base/btn_confirm");
    }

    /// Waits for a message box, and dismisses it.
    std::string TakeMessage() {
        // The wait assigns the box inside its condition and so ends with the box in hand.
        // Dismissing hides the box without destroying it, so its text can be read afterwards.
        Ref<UIPMessageBox> box;
        if (!StepUntil([&] { return static_cast<bool>(box = world.FindFirst<UIPMessageBox>()); })) return "none";
        Tap(box, "btn_confirm");
        return TextOf(box, "txt_content");
    }

    std::vector<Bytes> Sent(int type) const {
        std::vector<Bytes> sent;
        for (const devserver::LobbyMessage& message : server.LobbyMessages())
            if (message.type == type) sent.push_back(message.bytes);
        return sent;
    }

    void AskForOneKey() {
        // Commands from an earlier request would satisfy the wait at once, so they are dropped
        // first.
        host.calls.clear();
        Tap(form, "txt_zfbCertification");
        ASSERT_TRUE(StepUntil(
            [&] { return std::ranges::count(host.Commands(), "zfbonekeyrealname|local-authorisation|||") > 0; }));
    }
    // The trans value has to repeat the one in the command that AskForOneKey waits for; an answer
    // with another is ignored.
    static void AnswerAsHost(std::string json = R"({"error": 0, "trans": "local-authorisation", "msg": "the-code"})") {
        LocalMsgDispatch::SendMsg(std::move(json), LocalMsgType::LOCAL_MSG_AUTH_ZFB_CALLBACK);
    }

    Ref<UIPCertificationLogic> logic;
    Ref<UIPCertification> form;
    int ends = 0;
};

TEST_F(Certification, ATypedIdentityIsVerifiedAndStoredWhileTheVideoPlays) {
    served.Write("intro.mp4", test::VideoFile(16, 9, 1000));
    server.SetAnswers({.videoUrl = server.Url("/files/intro.mp4")});
    Start();
    const auto player = logic->GetComponentInChildren<VideoPlayer>(Inactive::Include);
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(XConvert::ToObject<ZelGetVideoUrl>(Sent(4164).at(0)).iMinGameId, 5);
    EXPECT_FALSE(Shows(form, "txt_zfbCertification"));

    // Traces the callbacks as one string. Tapping the name field gives 1; tapping the number field
    // ends that edit, giving 1 and the name, and then gives 2; the confirm button ends the second
    // edit with 2 and the number.
    std::string inputs;
    form->SetClickCallback([&](int type) { inputs += std::to_string(type); });
    form->SetInputEndEditCallback([&](int type, const std::string& text) { inputs += std::to_string(type) + text; });
    Tap(form, "Base/WidgetInputRealName/InputField");
    TypeText(kName);
    Tap(form, "Base/WidgetInputIDCard/InputField");
    TypeText(kNumber);
    Tap(form, "Base/btn_confirm");
    ASSERT_TRUE(StepUntil([&] { return !logic; }));

    EXPECT_EQ(inputs, std::string("11") + kName + "22" + kNumber);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(XConvert::ToObject<ZelIdCardCheckMsg>(Sent(4163).at(0)).strIdCard, kNumber);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("key_real_name"), kName);
    EXPECT_EQ(Preferences::GetString("key_id_card"), kNumber);
    EXPECT_EQ(StoredIdentity::CertificationCount(), 1);
    std::vector<std::string> events = TakeEvents();
    EXPECT_EQ(std::erase(events, "cert_panel_operation"), 5u);
    EXPECT_THAT(events, ElementsAre("cert_show_panel", "cert_request", "cert_close_panel", "cert_result"));
}

TEST_F(Certification, BadInputNeverReachesTheLobbyAndOnlyATesterMaySkipTheForm) {
    Start();
    // The number is judged before the name: with both empty, the message is about the number. The
    // second case differs from the accepted number only in its last character, 1 for X.
    const std::array<const char*, 3> cases[] = {
        {"", "", "请输入您的正确身份证号码"},
        {kName, "110105194912310021", "请输入您的正确身份证号码"},
        {"", kNumber, "请输入您的真实姓名"},
    };
    for (const auto& [name, number, message] : cases) {
        Submit(name, number);
        EXPECT_EQ(TakeMessage(), message);
    }

    info.strAppSection = "test";
    Submit(kName, "");
    EXPECT_EQ(TakeMessage(), "请输入您的正确身份证号码");
    // In the test section two empty fields end the form without a request or a stored identity,
    // but a name alone is still refused as above.
    Submit("", "");
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(Sent(4163), IsEmpty());
    EXPECT_FALSE(StoredIdentity::IsComplete());
}

TEST_F(Certification, AFailedCheckLeavesTheFormForAnotherTry) {
    server.SetAnswers({.identityRefusal = "信息不符"});
    Start();
    Submit(kName, kNumber);
    EXPECT_EQ(TakeMessage(), "信息不符");

    for (const Reply& bad : {Reply{.status = 500}, Reply{.body = "000000"}}) {
        server.SetFault([bad](const Request&, Reply& reply) { reply = bad; });
        Submit(kName, kNumber);
        EXPECT_EQ(TakeMessage(), "实名失败,请检查网络并重试");
    }
    EXPECT_FALSE(StoredIdentity::IsComplete());

    server.SetFault(nullptr);
    server.SetAnswers({});
    Submit(kName, kNumber);
    EXPECT_TRUE(StepUntil([&] { return ends == 1; }));
}

TEST_F(Certification, ASecondConfirmCannotReplaceThePairBeingVerified) {
    Start();
    // Holding the reply keeps the first check in flight while the second pair is confirmed. That
    // confirm must send nothing, and the stored name must be the one that was verified.
    server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 1; });
    Submit(kName, kNumber);
    Submit("王五", kNumber);
    server.Http().Release();
    ASSERT_TRUE(StepUntil([&] { return !logic; }));
    EXPECT_EQ(StoredIdentity::RealName(), kName);
    EXPECT_EQ(Sent(4163).size(), 1u);
}

TEST_F(Certification, TheOneKeyWayFetchesTheIdentityAndSurvivesEveryFailure) {
    info.bZffbCertificat = true;
    server.SetAnswers({.identityRefusal = "信息不符"});
    Start();
    AskForOneKey();
    // An error code, an object without fields, an array and plain text all have to end in the same
    // message and leave the request open for a later answer.
    for (const char* refusal : {R"({"error": -1})", "{}", "[1]", "no JSON"}) {
        AnswerAsHost(refusal);
        EXPECT_EQ(TakeMessage(), "授权失败，请重新再试") << refusal;
    }
    // An answer to another request is dropped without a message.
    AnswerAsHost(R"({"error": 0, "trans": "another", "msg": "foreign"})");
    EXPECT_FALSE(world.FindFirst<UIPMessageBox>());

    AnswerAsHost();
    EXPECT_EQ(TakeMessage(), "信息不符");
    EXPECT_TRUE(Shows(form, "Base"));
    ASSERT_EQ(Sent(2624).size(), 1u);
    EXPECT_THAT(std::string(AsText(Sent(2624)[0])), HasSubstr("the-code"));

    // The reply is well formed, eight zeros and then JSON in hex, but it holds no number, so there
    // is no pair to verify.
    server.SetFault(
        [](const Request&, Reply& reply) { reply.body = "00000000" + ToHex(AsBytes(R"({"cardName": "张三"})")); });
    AnswerAsHost();
    EXPECT_EQ(TakeMessage(), "授权失败，请重新再试");
    EXPECT_TRUE(Shows(form, "Base"));

    server.SetFault(nullptr);
    server.SetAnswers({});
    AskForOneKey();
    AnswerAsHost();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_EQ(StoredIdentity::RealName(), "张三");
}

TEST_F(Certification, AFormOnItsOwnExitsWhenTheMiniGameRequestFails) {
    // With no logic component around it, the form handles the failed request itself. The exits of
    // both layouts are counted together at the end.
    for (const char* name : {"UIPCertification1", "UIPCertification2"}) {
        form = OpenScreen<UIPCertification>(name, root);
        TQHttpLogicLayer::GetInstance()->OnHttpRespond(7, HttpMsgType::ZEL_MIN_GAME_REQ_MSG, {});
        EXPECT_EQ(TakeMessage(), "获取信息失败,请检查网络并重启游戏");
        DestroyImmediate(form->Object());
    }
    EXPECT_EQ(host.Count("ExitGame"), 2);
}

}  // namespace
}  // namespace vokri
