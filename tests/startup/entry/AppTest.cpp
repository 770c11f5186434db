/*
 * Sets up a whole app start inside the test process. The constructor copies the sample package and
 * server files to temporary folders, points the package at the test's own server, and registers
 * the types before any scene is loaded. A test then prepares the device or the server's replies,
 * calls Launch, and drives the screens with script steps. A wait steps the world until its
 * condition holds and throws if it does not, so a test ends at the step that failed. The log is
 * gathered from constructor to destructor, which searches it for personal data and keys.
 */
#include "tests/startup/entry/AppTest.h"

#include <filesystem>

#include "apps/pack/Pack.h"
#include "apps/player/Script.h"
#include "core/Types.h"
#include "network/Types.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/device/Preferences.h"
#include "platform/ui/graphics/Text.h"
#include "scenekit/Types.h"
#include "startup/Types.h"
#include "startup/analytics/SdkReport.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPLogo.h"
#include "uikit/Types.h"

namespace vokri::test {

using namespace engine;

AppTest::AppTest() {
    std::filesystem::copy(SAMPLE "/package", package.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy(SAMPLE "/server", serverRoot.Path(), std::filesystem::copy_options::recursive);
    package.Write("vokridat/net.txt", server.NetConfig());
    // The generated settings carry this server's addresses, so they must be written before
    // Settings::Load reads the package.
    pack::GenerateSettings(package.Path(), SAMPLE "/code.key",
                           {{"catalog_url", server.Url("/files/logic/catalog.json")},
                            {"release_update_url", server.Url()},
                            {"crash_report_id", "0a1b2c3d4e"}});
    Settings::Load(package.Path());
    host.fallback = std::make_shared<DesktopHost>();

    for (const auto registerTypes :
         {RegisterCoreTypes, RegisterNetworkTypes, RegisterSceneKitTypes, RegisterUIKitTypes, RegisterStartupTypes})
        registerTypes();
    BuiltIn::Open(package.Path());
    // The listener writes to a member through `this`, so the destructor has to unsubscribe before
    // the members go.
    m_logToken =
        Log::Subscribe([this](LogKind, std::string_view line) { m_wholeLog.append(line); }, Log::Scope::AllThreads);
}

AppTest::~AppTest() {
    // Comes first, so that no further line is added while the text is searched.
    Log::Unsubscribe(m_logToken);
    ExpectNoSecrets(m_wholeLog);
}

void AppTest::ExpectNoSecrets(const std::string& text) const {
    for (const std::string& personal : {kName, std::string(R"(\u5f20\u4e09)"), kNumber, kAuthCode})
        EXPECT_FALSE(Contains(text, personal)) << personal << " was logged";
    // Lower case on both sides also finds a key that was printed in capitals.
    for (const char* setting : {"bundle_key", "code_key", "lobby_salt", "short_salt", "long_salt", "crash_report_id"})
        EXPECT_FALSE(Contains(ToLower(text), ToLower(Settings::Require(setting)))) << setting << " was logged";
}

void AppTest::SetAgent(const std::string& lines) {
    package.Write("agent.txt", Replace(package.Read("agent.txt"), "[agent_info]\n", "[agent_info]\n" + lines + "\n"));
}

void AppTest::GiveConsent() {
    Preferences::SetInt(GameBase::Sdk::SdkReport::kConsentKey, 617);
}

void AppTest::MakePlayerKnown() {
    GiveConsent();
    StoredIdentity::Store(kName, kNumber);
}

void AppTest::Spoil(std::string part, std::function<void(devserver::HttpServer::Reply&)> change) {
    // Captures by value, because the server keeps the handler and calls it after this function has
    // returned.
    server.SetFault([=](const devserver::HttpServer::Request& request, devserver::HttpServer::Reply& reply) {
        if (Contains(request.path, part)) change(reply);
    });
}

void AppTest::Launch() {
    // Only one frame follows the load, so the caller has to wait for the state that it needs.
    world.LoadScene("StartUpScene");
    Frames(1);
}

void AppTest::SendFromHost(std::string message) {
    EXPECT_TRUE(world.SendMessage("AppMain", "HandleSdkNativeEvent", std::move(message)));
}

void AppTest::Play(const std::string& steps) {
    player::Script script(steps, "the script", {});
    script.Start();
    Await([&] { return script.IsDone(); }, steps);
    // A script may also be done because a step failed, so its failure is looked at after the wait.
    if (script.Failure()) throw std::runtime_error(*script.Failure());
}

void AppTest::Await(const std::function<bool()>& condition, const std::string& what) {
    if (!StepUntil(condition, 0.05f)) throw std::runtime_error("waited in vain for " + what);
}

void AppTest::AwaitText(const std::string& text) {
    Await([&] { return Shows(text) && !world.FindFirst<UIPLogo>(); }, text);
}

void AppTest::FillInForm(const std::string& name) {
    Play("type WidgetInputRealName/InputField " + name + "\ntype WidgetInputIDCard/InputField " + kNumber);
}

void AppTest::ConfirmForm() {
    Play("click Base/btn_confirm");
}

void AppTest::Acknowledge(const std::string& text) {
    AwaitText(text);
    Play("click Options/btn_confirm");
}

bool AppTest::Shows(const std::string& text) const {
    return std::ranges::any_of(world.FindAll<Text>(),
                               [&](const Ref<Text>& label) { return Contains(label->GetText(), text); });
}

std::vector<std::string> AppTest::Requests(const std::string& part) {
    std::vector<std::string> targets;
    // Compares the target, which keeps the query such as "?rid=1", whereas Spoil compares the
    // path.
    for (const auto& request : server.Http().Requests())
        if (Contains(request.target, part)) targets.push_back(request.target);
    return targets;
}

std::vector<Bytes> AppTest::LobbyMessages(int type) const {
    std::vector<Bytes> messages;
    for (const devserver::LobbyMessage& message : server.LobbyMessages())
        if (message.type == type) messages.push_back(message.bytes);
    return messages;
}

}  // namespace vokri::test
