/*
 * Builds an environment in which real screens can be opened, tapped and read back without a real
 * lobby. The constructor prepares package, settings and network configuration, initialises the
 * lobby layer and empties the log, so a test starts from a known state. A test then opens a screen
 * from its template, acts through part names, and compares the texts shown or the analytics events
 * taken from the host's recorded commands.
 */
#pragma once

#include <unistd.h>

#include <algorithm>

#include "apps/devserver/DevServer.h"
#include "core/Types.h"
#include "core/content/AssetUtilU5.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/device/Preferences.h"
#include "platform/ui/graphics/Text.h"
#include "startup/Types.h"
#include "startup/analytics/SdkReport.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/ScreenParts.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"

namespace vokri::test {

/// The shipped templates on a canvas, with an initialised lobby layer, local servers and consent to analytics.
class ScreenTest : protected TestDevice, public UiTest {
protected:
    using Request = devserver::HttpServer::Request;
    using Reply = devserver::HttpServer::Reply;
    using Part = Ref<engine::SceneMember>;

    // The order matters: the resources link and the configuration files must exist before BuiltIn
    // and the lobby layer read them, and the log is cleared last so that messages from this setup
    // don't count in a test.
    ScreenTest() {
        RegisterCoreTypes();
        RegisterUIKitTypes();
        RegisterStartupTypes();
        EXPECT_EQ(symlink(SHIPPED_CONTENT, (package / "resources").c_str()), 0);
        engine::BuiltIn::Open(package.Path());
        AssetUtilU5::AddResourceDirKey("MainGame");

        engine::Settings::Set("lobby_salt", "sixteenlettersab");
        package.Write("agent.txt", "[agent_info]\ngame_id=5");
        package.Write("vokridat/net.txt", server.NetConfig());
        TQHttpLogicLayer::GetInstance()->Init();
        info.SetHttpUseDplus(false);
        info.SetDownUseDplus(false);
        engine::Preferences::SetInt(GameBase::Sdk::SdkReport::kConsentKey, info.iVersionNum);
        engine::Time::SetTargetFrameRate(30);
        log.Clear();
    }

    /// Opens the screen whose template is named after its class, and lays it out.
    template <class Screen>
    Ref<Screen> Open() {
        const Ref<Screen> screen = OpenScreen<Screen>(engine::TypeOf<Screen>().SimpleName(), root);
        Frames(1);
        return screen;
    }

    static bool Shows(const Part& screen, std::string_view part) {
        return FindPart(part, screen)->IsActiveInHierarchy();
    }
    static std::string TextOf(const Part& screen, std::string_view part) {
        return FindPart<engine::Text>(part, screen)->GetText();
    }
    void Tap(const Part& screen, std::string_view part) {
        // Runs a frame first, so that what the test changed since the last frame has taken effect
        // before the click.
        Frames(1);
        Click(FindPart(part, screen));
    }

    /// The analytics events since the last call: each one's name, and its loading type if it has one.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> names;
        // A command reads like "sdk_quelm|ReportEventCustom|{json}", so field 2 of the split is
        // the event. Its eventName must exist, while loadingType may be absent.
        for (const std::string& command : host.Commands()) {
            if (!command.starts_with("sdk_quelm|ReportEventCustom|")) continue;
            const auto event = engine::Json::Parse(engine::Split(command, '|')[2]);
            const engine::Json* type = event.Find("loadingType");
            names.push_back(event.Find("eventName")->AsString() + (type ? " " + type->AsString() : ""));
        }
        host.calls.clear();
        return names;
    }

    TempFolder served;
    devserver::DevServer server{served.Path()};
    // Refers into the singleton, so a change made here acts on the layer itself and outlives the
    // test object.
    HttpAppInfo& info = TQHttpLogicLayer::GetInstance()->m_AppInfo;
};

}  // namespace vokri::test
