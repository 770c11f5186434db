/*
 * Opens single screens, taps their controls and checks what they show, store, report or ask of the
 * host. Screens without set-up of their own use ScreenTest under another name; the video, privacy
 * and environment tests add a fixture that records callbacks or messages. Some cases depend on
 * static state, such as the flags that let the logo and the environment panel appear again, so the
 * order of steps within a test matters.
 */
#include <cmath>

#include "core/config/GMUtility.h"
#include "core/host/PlatformAPI.h"
#include "platform/device/VideoPlayer.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "startup/screens/UIPEnvConfig.h"
#include "startup/screens/UIPLogo.h"
#include "startup/screens/UIPMessageBox.h"
#include "startup/screens/UIPPrivacyDialog.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/screens/UIPVideo.h"
#include "tests/startup/screens/ScreenTest.h"
#include "tests/support/VideoFile.h"
#include "uikit/sorting/AutoCanvasContant.h"

namespace vokri {
namespace {

using namespace engine;
using namespace GameBase;
using testing::Contains;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;

using LoadingScreen = test::ScreenTest;

TEST_F(LoadingScreen, ShowsTheVersionsAndThePackagedLogoWhichItFrees) {
    const auto bare = Open<UIPStartLoading>();
    EXPECT_EQ(TextOf(bare, "txt_version"), "App v617 Res v617");
    for (const char* part : {"raw_logo", "Progress", "Tips", "SafeArea", "VersionInfo", "btn_repair"})
        EXPECT_FALSE(Shows(bare, part)) << part;

    // The hidden text has two characters in six UTF-8 bytes, the shown one three in three, so a
    // minimum counted in bytes could not pass both checks.
    bare->ShowVersionInfo("更新");
    EXPECT_FALSE(Shows(bare, "VersionInfo"));
    bare->ShowVersionInfo("abc");
    EXPECT_TRUE(Shows(bare, "txt_info"));

    package.Write("vokridat/logo2.png", package.Read("resources/vokridat/MainGame/Art/dot.png"));
    const auto screen = Open<UIPStartLoading>();
    // The Ref does not keep the texture alive, and so can show below that the screen released it.
    const Ref<Texture> logo = FindPart<RawImage>("raw_logo", screen)->GetTexture();
    EXPECT_TRUE(logo && Shows(screen, "raw_logo"));
    Destroy(screen->Object());
    Frames(2);
    EXPECT_FALSE(logo);
}

TEST_F(LoadingScreen, LimitsTheRateAndWritesTheChosenFormOfProgress) {
    const auto screen = Open<UIPStartLoading>();
    screen->ShowStep("tips", true, true, TipsProgressType::Rate);
    // 0.999 must give 99%, as rounding up would announce the end too early, and NaN, which fails
    // every ordered comparison with a bound, must still give 0%.
    const std::pair<float, std::string> cases[] = {{1.5f, "100%"}, {-1, "0%"}, {0.999f, "99%"}, {NAN, "0%"}};
    for (const auto& [rate, text] : cases) {
        screen->SetProgressRate(rate, 0);
        EXPECT_EQ(TextOf(screen, "txt_progress"), text);
        EXPECT_EQ(TextOf(screen, "txt_progress_right"), text);
    }
    EXPECT_TRUE(Shows(FindPart("txt_content_left", screen), "Points") && !Shows(screen, "txt_content_center"));

    screen->SetTipsContentVisible(true, false, TipsProgressType::Count);
    screen->SetTotalProgressCount(8);
    screen->SetCurrentProgressCount(2, 0);
    EXPECT_EQ(TextOf(screen, "txt_progress_right"), "2/8");
    EXPECT_EQ(FindPart<Image>("img_progress_fg", screen)->FillAmount(), 0.25f);

    screen->SetTipsContentVisible(false, false, TipsProgressType::Custom);
    screen->SetCurrentProgressCount(4, 0);
    EXPECT_EQ(TextOf(screen, "txt_progress_right"), "2/8");
    EXPECT_TRUE(Shows(screen, "txt_content_center") && !Shows(FindPart("txt_content_center", screen), "Points"));
}

TEST_F(LoadingScreen, GlidesFrameByFrameUntilItIsStoppedOrReplaced) {
    const auto screen = Open<UIPStartLoading>();
    Time::SetTargetFrameRate(10);
    screen->SetProgressRate(0.5f, 0);
    screen->SetProgressRate(0.25f, 0.25f);
    std::vector<float> shown;
    // At 10 frames a second, a fall of 0.25 in 0.25 seconds is 0.1 a frame. The third step
    // overshoots to 0.2, and the next frame sets the exact target.
    for (int i = 0; i < 5; ++i, Frames(1)) shown.push_back(screen->ShowProgressRate());
    // Two and a half frames make three steps.
    EXPECT_THAT(shown, Pointwise(FloatNear(1e-5f), std::vector{0.5f, 0.4f, 0.3f, 0.2f, 0.25f}));

    // From 0.25 to 1 in one second is 0.075 a frame, so two frames reach 0.4, where the stop holds
    // it.
    screen->SetProgressRate(1, 1);
    Frames(2);
    screen->StopLerpProgress();
    Frames(20);
    EXPECT_NEAR(screen->ShowProgressRate(), 0.4f, 1e-5f);

    screen->SetProgressRate(1, 1);
    // A target of 0 is taken at once in spite of its duration, and the glide to 1 that it replaces
    // must not move the rate again.
    screen->SetProgressRate(0, 2);
    EXPECT_EQ(screen->ShowProgressRate(), 0);
    Frames(20);
    EXPECT_EQ(screen->ShowProgressRate(), 0);
}

TEST_F(LoadingScreen, WorksWithoutAnyOfItsParts) {
    // A bare component without the screen's prefab: the calls have to do without the missing
    // parts, and the rate still advances because it does not live in a control.
    const auto screen = Make<UIPStartLoading>();
    screen->ShowWaitingStep("tips", 0.1f);
    screen->SetShowRepair(true);
    screen->ShowVersionInfo("news");
    Frames(6);
    EXPECT_GE(screen->ShowProgressRate(), 0.9f);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

using Logo = test::ScreenTest;

TEST_F(Logo, StaysForItsTimeAndComesOnceUnlessAskedForAgain) {
    info.lisCopyright = {"版权", "版", "", "last"};
    // The three bytes at the front are a UTF-8 byte order mark, which must not hide the section
    // header.
    UIPLogo::LoadLogoConf("\xEF\xBB\xBF[logo]\nshowTime=3\nshowMinTime=1\nposition=1,2,3");
    EXPECT_EQ(UIPLogo::GetLogoShowPos(), Vector3(1, 2, 3));

    const auto logo = Open<UIPLogo>();
    EXPECT_EQ(TextOf(logo, "txt_copyright4"), "last");
    EXPECT_TRUE(Shows(logo, "txt_copyright1") && !Shows(logo, "txt_copyright2"));

    // After two seconds the minimum of 1 has passed but not the full 3, so the logo may be hidden
    // but need not be; the third second hides it.
    logo->SetShowTime(3, 1);
    EXPECT_FALSE(logo->IsCanHide());
    Frames(2, 1);
    EXPECT_TRUE(logo->IsCanHide() && !logo->IsMustHide());
    Frames(1, 1);
    EXPECT_FALSE(logo->IsVisible());

    // Having been shown once, the logo stays away until the static flag asks for it; the flag is
    // set again before each opening that should rely on it.
    EXPECT_FALSE(Open<UIPLogo>()->IsVisible());
    UIPLogo::g_NeedLogo = true;
    EXPECT_TRUE(Open<UIPLogo>()->IsVisible());

    UIPLogo::g_NeedLogo = true;
    // Two coordinates are not a position, so it falls back to zero instead of keeping 1, 2, 3.
    // Without a showTime the logo stays hidden even though the flag asks for it.
    UIPLogo::LoadLogoConf("[logo]\nposition=1,2");
    EXPECT_EQ(UIPLogo::GetLogoShowPos(), Vector3(0, 0, 0));
    EXPECT_FALSE(Open<UIPLogo>()->IsVisible());
}

using MessageBox = test::ScreenTest;

TEST_F(MessageBox, HasOneButtonOrTwoAndLiesAboveScreensOpenedLater) {
    const auto box = Open<UIPMessageBox>();
    // Opened after the box, this screen would take the taps below if the box did not lie above it.
    Open<UIPStartLoading>();
    const auto confirmX = [&] { return FindPart<Transform>("btn_confirm", box)->LocalPosition().x; };
    std::string answers;

    box->ShowMsgBox("one", [&] { answers += "ok "; });
    EXPECT_EQ(confirmX(), 0);
    EXPECT_FALSE(Shows(box, "btn_cancel"));
    Tap(box, "btn_confirm");
    EXPECT_FALSE(Shows(box, "Base"));

    box->ShowMsgBox("two", nullptr, [&] { answers += "cancel"; });
    EXPECT_EQ(confirmX(), -120);
    EXPECT_EQ(TextOf(box, "txt_content"), "two");
    Tap(box, "btn_cancel");
    EXPECT_EQ(answers, "ok cancel");
}

class VideoPanel : public test::ScreenTest {
protected:
    VideoPanel() {
        video->onVideoStarted = [this](auto, bool byPlay) { heard.push_back(byPlay ? "played" : "looped"); };
        video->onVideoException = [this](auto, int, const std::string& text) { heard.push_back(text); };
    }

    Ref<UIPVideo> video = Open<UIPVideo>();
    std::vector<std::string> heard;
};

TEST_F(VideoPanel, PlaysIntoOneTemporaryTextureHoweverOftenItIsPrepared) {
    served.Write("a.mp4", test::VideoFile(400, 100, 200));
    EXPECT_FALSE(video->pRawImage->IsEnabled());
    video->PrepareAndPlay(server.Url("/files/a.mp4"));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }, 0.001f));
    EXPECT_THAT(heard, ElementsAre("played", "looped"));
    EXPECT_TRUE(video->pRawImage->IsEnabled());
    // The height is 720 and the width follows the 4:1 picture: 720 * 400 / 100 = 2880.
    EXPECT_EQ(video->pRawImage->GetRectTransform()->Size(), Vector2(2880, 720));

    video->Stop();
    // Without an address, Prepare takes the last one again. The count of 1 shows that no second
    // texture was borrowed on top of the first.
    video->Prepare();
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 3; }, 0));
    EXPECT_EQ(TemporaryTextures::OnLoan(), 1u);
    DestroyImmediate(video->Object());
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);
}

TEST_F(VideoPanel, ReportsAnErrorOrATimeOutOnce) {
    video->Prepare(server.Url("/files/none.mp4"));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }, 0));
    // Twelve such frames are enough for a time-out, as the second half shows, so an error already
    // reported must have ended the wait.
    Frames(12, 1);

    server.SetFault([](const Request&, Reply& reply) { reply = {.body = "slow", .holdAfter = 1}; });
    video->Prepare();
    Frames(12, 1);
    EXPECT_THAT(heard, ElementsAre("视频异常", "视频预热超时"));
}

/// Stands in for the entry component.
struct NativeEvents : Component {
    // Registers Hear under the name by which the message is sent, so the dialog's answer arrives
    // here.
    static void Describe(Type<NativeEvents>& type) {
        type.Base<Component>().Method("HandleSdkNativeEvent", &NativeEvents::Hear);
    }
    void Hear(const std::string& message) { heard.push_back(message); }

    std::vector<std::string> heard;
};

class PrivacyDialog : public test::ScreenTest {
protected:
    // The command looks for an object of this name to open the dialog; without it, it only logs an
    // error.
    PrivacyDialog() { root->Object()->SetName("UIMainRoot"); }

    Ref<UIPPrivacyDialog> Ask(std::string_view purpose, std::string_view variant) {
        PlatformAPI::SdkCommand("show_privacy_dlg", "NormalLogin", purpose, variant, "x");
        return world.FindFirst<UIPPrivacyDialog>();
    }

    Ref<NativeEvents> entry = Make<NativeEvents>("AppMain");
};

TEST_F(PrivacyDialog, AnswersTheSdkCommandAndGoes) {
    const auto update = Ask("check", "old");
    EXPECT_THAT(update->Name(), HasSubstr("UIPPrivacyUpdateDialog"));
    Tap(update, "btn_agree");
    EXPECT_FALSE(update);
    EXPECT_THAT(TakeEvents(), ElementsAre("privacy_show_panel", "privacy_panel_operation", "privacy_result"));

    const auto first = Ask("login", "new");
    Tap(first, "btn_reject");
    EXPECT_FALSE(first);
    EXPECT_THAT(entry->heard, ElementsAre("nativeCallBackPrivacyDlg|agree|NormalLogin|check|old|x",
                                          "nativeCallBackPrivacyDlg|refuse|NormalLogin|login|new|x"));

    root->Object()->SetName("Other");
    EXPECT_FALSE(Ask("check", "new"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("没有找到 UIMainRoot")));
}

TEST_F(PrivacyDialog, ARefusalAtStartUpExitsOnlyOnceConfirmed) {
    const auto dialog = Ask("check", "new");
    // For check with new, a refusal first raises a box: cancelling it returns to the dialog, and
    // confirming it exits the game without an answer to the entry object.
    Tap(dialog, "btn_reject");
    Tap(dialog, "btn_cancel");
    EXPECT_EQ(host.Count("ExitGame"), 0);
    Tap(dialog, "btn_reject");
    Tap(dialog, "btn_confirm");
    EXPECT_EQ(host.Count("ExitGame"), 1);
    EXPECT_THAT(entry->heard, IsEmpty());
}

TEST_F(PrivacyDialog, OpensTheDocumentsAtTheHostsAddressesOrItsOwn) {
    host.AnswerCommand("get_privacy_url", "abcd");
    // Four characters pass as an address and three do not, so the service link falls back to the
    // dialog's own page.
    host.AnswerCommand("get_service_url", "abc");
    host.AnswerCommand("get_thirdshare_url", "shared");
    const auto dialog = Ask("check", "new");
    for (const char* link : {"btn_privacy", "btn_service", "btn_thirdshare"}) Tap(dialog, link);
    for (const char* call : {"(abcd, 隐私政策", "service.html, 用户协议", "(shared, 第三方信息共享清单"})
        EXPECT_THAT(host.Calls(), Contains(HasSubstr(call)));
    EXPECT_TRUE(dialog);
}

TEST_F(PrivacyDialog, RaisesASelfSortingBoxAboveItselfAndGivesItItsComponent) {
    test::TempFolder other;
    // This box has no UIPMessageBox component, which the dialog must therefore add. The search
    // below includes inactive objects, as the box is hidden until it has a message.
    other.Write("resources/vokridat/MainGame/UIPrefabs/UIPMessageBox.template",
                R"({"name": "Box", "components": [{"Canvas": {}}, {"AutoCanvas": {}}]})");
    BuiltIn::Open(other.Path());
    root->AddComponent<AutoCanvasContant>();
    const auto dialog = Show(R"({"name": "Dialog", "components": [
        {"Canvas": {"overrideSorting": true, "sortingOrder": 7}}, {"UIPPrivacyDialog": {}}]})");

    const auto box = dialog->GetComponentInChildren<UIPMessageBox>(Inactive::Include);
    box->ShowMsgBox("sure?");
    // The box sorts itself when a frame runs: one above the dialog's 7.
    Frames(1);
    EXPECT_EQ(box->GetComponent<Canvas>()->SortingOrder(), 8);
}

class EnvPanel : public test::ScreenTest {
protected:
    Ref<UIPEnvConfig> OpenPanel() {
        const auto panel = UIPEnvConfig::Show(root, true, [this] { ++results; });
        Frames(1);
        return panel;
    }

    int results = 0;
};

TEST_F(EnvPanel, StoresWhatATesterChoosesAndOpensOnce) {
    // F has no match in the list, which therefore shows None, and confirming stores an empty value
    // in its place.
    GMUtility::SetResServer("F");
    GMUtility::SetGameServer("Local");
    const auto panel = OpenPanel();
    EXPECT_EQ(TextOf(panel, "Base/ResServer/List/Label"), "None");

    Tap(panel, "Base/GameServer/List");
    EXPECT_EQ(FindPart<Graphic>("Item Background", FindPart("Item 1: Local", panel))->GetColor().a, 1);
    EXPECT_EQ(FindPart<Graphic>("Item Background", FindPart("Item 0: None", panel))->GetColor().a, 0);
    Tap(panel, "Item 2: Custom");
    Tap(panel, "Base/GameServer/Ip");
    TypeText("10.0.0.2");

    const auto mark = FindPart<Graphic>("Checkmark", panel);
    EXPECT_EQ(mark->GetColor().a, 0);
    Tap(panel, "tog_once");
    EXPECT_EQ(mark->GetColor().a, 1);
    Tap(panel, "btn_confirm");

    Preferences::Reload();
    EXPECT_EQ(GMUtility::ResServer(), "");
    EXPECT_EQ(GMUtility::GameServer(), "Custom");
    EXPECT_EQ(GMUtility::GameServerIp(), "10.0.0.2");
    EXPECT_FALSE(Preferences::Has(GMKeys::kz_gm_web_server) || Preferences::Has(GMKeys::kz_gm_game_server_port));
    EXPECT_FALSE(GMUtility::IsShowEnvConfig());
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(panel || OpenPanel());
}

TEST_F(EnvPanel, AResetCountsOnlyOnceConfirmed) {
    GMUtility::SetWebServer("Custom");
    GMUtility::SetWebServerPort("81");
    // Closing comes first: it has to discard the reset, so that Custom and 81 are still stored for
    // the confirming pass.
    for (const std::string button : {"btn_close", "btn_confirm"}) {
        // The flag is static and outlives a panel, so each pass sets it anew before opening one.
        UIPEnvConfig::IsFirstEnvConfig = true;
        const auto panel = OpenPanel();
        EXPECT_EQ(FindPart<InputField>("Base/WebServer/Port", panel)->GetText(), "81");
        Tap(panel, "btn_reset");
        Tap(panel, button);
        EXPECT_EQ(GMUtility::WebServer() + GMUtility::WebServerPort(), button == "btn_close" ? "Custom81" : "");
    }
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(Preferences::Has(GMKeys::kz_gm_env_config));
}

}  // namespace
}  // namespace vokri
