#include "core/host/BetteryTracker.h"
#include "core/host/PathUtil.h"
#include "core/host/PlatformAPI.h"
#include "core/host/Power.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/device/Overlay.h"
#include "platform/device/Screen.h"
#include "tests/support/DeviceTest.h"

namespace vokri {
namespace {

using namespace engine;
using namespace testing;

using PlatformFacade = test::DeviceTest;

TEST_F(PlatformFacade, VersionKeepsItsFirstTwoParts) {
    const std::tuple<const char*, const char*, int> cases[] = {{"1.2.3", "12", 12},    {"1.2", "12", 12}, {"7", "7", 7},
                                                               {"6.17.0", "617", 617}, {"a.b", "ab", 0},  {"", "", 0}};
    for (const auto& [given, text, number] : cases) {
        host.Answer("GetSelfVersion", given);
        EXPECT_EQ(PlatformAPI::GetSelfAppVersion(), text);
        EXPECT_EQ(PlatformAPI::GetSelfAppVersionNum(), number);
    }
}

TEST_F(PlatformFacade, NamesThePlatform) {
    using enum PlatformKind;
    const std::tuple<PlatformKind, int, int, int, const char*> cases[] = {
        {Android, 1024, 768, 4, "android"}, {IPhone, 2048, 1536, 5, "iPad"},        {IPhone, 1024, 768, 5, "iPad"},
        {IPhone, 1536, 2048, 5, "iPhone"},  {WindowsPhone, 1024, 768, 8, "iPhone"}, {Editor, 1024, 768, 0, "iPhone"}};
    for (const auto& [platform, width, height, id, name] : cases) {
        app.platform = platform;
        Screen::ReportSize(width, height);
        EXPECT_EQ(PlatformAPI::GetPlatformId(), id);
        EXPECT_EQ(PlatformAPI::GetCheckVersionOsTypeName(), name);
        PlatformAPI::UpdateApkByUrl("url");
    }
    EXPECT_EQ(host.Count("UpdateApkByUrl"), 1);
}

TEST_F(PlatformFacade, PathsFollowTheProductDirectoryAndFallBackOnTheDataFolder) {
    PlatformAPI::g_strLocalFileDir = "other";
    EXPECT_EQ(PlatformAPI::GetStreamAssetsPath(), package.Path() + "/other/");
    EXPECT_EQ(PlatformAPI::GetAssetDownPath(), data.Path() + "/other/");
    EXPECT_EQ(PlatformAPI::GetSDCardRootPath(), data / "sdcard");
    host.Answer("GetSDResPath", {});
    EXPECT_EQ(PlatformAPI::GetSDCardRootPath(), data.Path());

    EXPECT_EQ(PathUtil::GetParentFolderPath("/a\\b/../c/d.txt"), "/a/c");
    EXPECT_EQ(PathUtil::GetParentFolderPath("/a/"), "/");
    EXPECT_EQ(PathUtil::GetParentFolderPath("/"), std::nullopt);
}

TEST_F(PlatformFacade, TheCommandLineIsAskedForUntilThereIsOne) {
    EXPECT_EQ(PlatformAPI::ReadCmdline(), std::nullopt);
    host.Answer("GetCmdLine", "");
    EXPECT_EQ(PlatformAPI::ReadCmdline(), "");
    EXPECT_EQ(PlatformAPI::ReadCmdline(), "");
    EXPECT_EQ(host.Count("GetCmdLine"), 2);
}

TEST_F(PlatformFacade, ArgumentsReachTheHostInItsOrder) {
    PlatformAPI::GameShare("title", "text", "url", "id", 3);
    PlatformAPI::OpenWebViewH5("page", true);
    PlatformAPI::OsPyyy("code", "user", "extra", "type", "6", 2);
    EXPECT_TRUE(PlatformAPI::OpenSendSMSView("hello", "555"));
    EXPECT_THAT(host.Calls(),
                ElementsAre("SetWeiXinIconIndexPlus(3)", "GameShare(4, , title, text, url, id, , )",
                            "OpenWebView(page, , 1)", "sdkPay(code, user, extra, type, 6, 2)", "SendSMS(hello, 555)"));
    host.Answer("CanSendSMS", "true");
    EXPECT_FALSE(PlatformAPI::CanSendSMS());
    host.Answer("CanSendSMS", "1");
    EXPECT_TRUE(PlatformAPI::CanSendSMS());
}

struct Entry : Component {
    static void Describe(Type<Entry>& type) { type.Base<Component>().Method("HandleSdkNativeEvent", &Entry::Handle); }
    void Handle(const std::string& text) { messages.push_back(text); }
    std::vector<std::string> messages;
};

TEST_F(PlatformFacade, ThePrivacyDialogIsServedInProcessAndAnswersLikeTheHost) {
    std::string source;
    std::vector<std::tuple<std::string, bool, bool>> opened;
    Delegate<void(int)> answer;
    PlatformAPI::PrivacyCallSourceHook() = [&](const std::string& given) { source = given; };
    PlatformAPI::PrivacyDialogHook() = [&](bool isUpdate, bool exitOnRefusal, Delegate<void(int)> onResult) {
        opened.emplace_back(source, isUpdate, exitOnRefusal);
        answer = onResult;
    };

    EXPECT_EQ(PlatformAPI::SdkCommand("show_privacy_dlg", "StartApp", "check", "old", ""), "0");
    answer(0);
    EXPECT_THAT(log.Errors(), ElementsAre("SdkCommand show_privacy_dlg error not find AppMain"));
    const Ref<Entry> entry = Make<Entry>("AppMain");
    answer(0);
    PlatformAPI::SdkCommand("show_privacy_dlg", "Login");
    answer(2);

    EXPECT_THAT(opened, ElementsAre(FieldsAre("StartApp", true, true), FieldsAre("Login", false, false)));
    EXPECT_THAT(entry->messages, ElementsAre("nativeCallBackPrivacyDlg|agree|StartApp|check|old|",
                                             "nativeCallBackPrivacyDlg|refuse|Login|||"));
    EXPECT_THAT(host.calls, IsEmpty());
}

// The desktop host refuses a wrong class, method or argument list, and the bridge a wrong result type.
TEST_F(PlatformFacade, TheDesktopHostServesEveryCall) {
    using Api = PlatformAPI;
    Host::Install(std::make_shared<DesktopHost>());
    for (const auto text : {Api::GetOsVersion, Api::GetOsTypeName, Api::GetMacAddress, Api::GetIMSI, Api::GetPhoneNum,
                            Api::GetNetWorkOperator, Api::GetNetStatusName, Api::GetOAID, Api::GetSelfPackageName,
                            Api::GetAppName, Api::GetSelfAppSign, Api::GetApkDownloadUrl})
        text();
    for (const auto send :
         {Api::CopyTextToClipboard, Api::OpenBrowser, Api::UpdateApkByUrl, Api::CallBackGetOrderIdEnd})
        send("text");
    Api::RestartGame();
    Api::RequestPermissions();
    Api::SetCallBack("AppMain", "HandleSdkNativeEvent");
    Api::OpenWebView("url", "title", false);
    Api::OpenSendSMSView("text", "555");
    Api::StartVibrator(10);
    Api::InstallApp("app.apk");
    Api::GameShare("", "", "", "", 0);
    Api::OsPyyy("", "", "", "", "", 0);

    EXPECT_TRUE(Api::IsOsInitFinished() && Api::IsSDCardExist() && !Api::IsNotch() && !Api::CanSendSMS());
    EXPECT_EQ(Api::GetNotSafeArea(), 0);
    EXPECT_EQ(Api::ReadCmdline(), "");
    EXPECT_EQ(Api::GetSelfAppVersionNum(), 617);
    EXPECT_EQ(Api::GetSelfAppVersionName(), "6.17.0");
    EXPECT_GT(Api::GetSelfAppVersionCode(), 0);
    EXPECT_NE(Api::SdkCommand("show_sdk_privacy_dlg"), "0");
    EXPECT_EQ(Power::capacity(), 4000);

    package.Write("model.bin", "model");
    EXPECT_TRUE(Api::CopyModelToSdcard("model.bin", Api::GetSDCard() + "/models/a.bin"));
    EXPECT_EQ(data.Read("sdcard/models/a.bin"), "model");
    EXPECT_TRUE(Api::ExitGame());
    EXPECT_TRUE(world.IsQuitRequested());
}

class BatteryReadings : public test::DeviceTest {
protected:
    BatteryReadings() {
        host.Handle("getIntProperty",
                    [this](const HostCall& call) { return properties.at(std::get<int>(call.arguments[0])); });
    }

    std::map<int, int> properties{{1, 3'000'000}, {2, 400'000}, {4, 50}};
};

TEST_F(BatteryReadings, OnlyLargePositiveCurrentsAreScaled) {
    for (const auto& [reading, expected] : {std::pair(9999, 9999), {10'000, 10}, {-400'000, -400'000}}) {
        properties[2] = reading;
        EXPECT_EQ(Power::electricity(), expected);
    }
}

TEST_F(BatteryReadings, AnEmptyBatteryWithoutABroadcastReadsZero) {
    properties[4] = 0;
    EXPECT_EQ(Power::capacity(), 0);
    EXPECT_EQ(Power::voltage(), 0);
}

TEST_F(BatteryReadings, TheReadoutSamplesOnceASecond) {
    host.Answer("registerReceiver", HostObject{"android.content.Intent", 1});
    host.Answer("getIntExtra", 3900);
    Make<BetteryTracker>();
    Frames(2, 0.5f);
    EXPECT_THAT(Overlay::Labels().at(1).text, HasSubstr("实时电流0毫安"));
    Frames(1, 0.5f);
    properties[2] = 1;
    Frames(2, 0.5f);
    EXPECT_THAT(
        Overlay::Labels(),
        ElementsAre(Field(&Overlay::Label::text, "<size=50>电池总容量6000毫安,电压3.9伏</size>"),
                    Field(&Overlay::Label::text, "<size=50>实时电流400毫安,实时功率1560,满电量能玩15.00小时</size>")));
}

}  // namespace
}  // namespace vokri
