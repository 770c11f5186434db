/*
 * Checks which analytics events SdkReport hands to the host, and when, by reading the commands
 * that the host records. The fixture sets the clock to noon and consent is stored as a version
 * number; a test then reports events and drains the record as raw JSON or as a short summary.
 * Draining empties the record, so each expectation covers what came after the one before.
 */
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "startup/analytics/SdkReport.h"
#include "tests/support/DeviceTest.h"

namespace vokri::GameBase::Sdk {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Analytics : public test::DeviceTest {
protected:
    // The integer division drops the part of a day, leaving 20833 whole days, and 12 hours are
    // added. Tests can so move the clock by hours and know whether the date changes.
    static constexpr int64_t kNoon = 1'800'000'000'000 / 86'400'000 * 86'400'000 + 12 * 3'600'000;

    Analytics() {
        Clock::SetUtcOffset(0);
        Clock::Set(kNoon);
    }

    void Consent(int version = 617) { Preferences::SetInt(SdkReport::kConsentKey, version); }

    /// The events since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const std::string& command : host.Commands())
            if (command.starts_with("sdk_quelm|ReportEventCustom|")) events.push_back(Split(command, '|')[2]);
        // Drops the other recorded commands too, so a test that needs those must read them before
        // it takes the events.
        host.calls.clear();
        return events;
    }

    /// Each event's name, or its progress if it has one.
    std::vector<std::string> TakeSummary() {
        std::vector<std::string> summary;
        for (const std::string& text : TakeEvents()) {
            const Json event = Json::Parse(text);
            summary.push_back(event.Find("progress") ? event.Find("progress")->Dump()
                                                     : event.Find("eventName")->AsString());
        }
        return summary;
    }
};

TEST_F(Analytics, OnlyForcedEventsLeaveBeforeConsentForThisVersion) {
    // Consent for 616 counts as none, because 617 is expected. Events refused here are lost, not
    // queued: the list taken after the right consent has neither the panel nor "held".
    Consent(616);
    SdkReport::ReportCertShowPanel();
    SdkReport::ReportLoadingStart("step");
    SdkReport::ReportEventCustom("held", "{}", false);
    SdkReport::ReportEventCustom("raw", Json().Set("a", 1), true);
    EXPECT_THAT(TakeEvents(), ElementsAre(R"({"a":1})"));

    Consent();
    SdkReport::OnAppStart();
    SdkReport::SetCertType(CertType::zfb);
    SdkReport::ReportCertResult(2, "why");
    SdkReport::ReportAuthResult(AuthPlatforms::zfb, AuthType::cert, 1001);
    EXPECT_THAT(TakeEvents(), ElementsAre(R"({"certType":3,"resResult":2,"failedReason":"why","callSource":null,)"
                                          R"("eventName":"cert_result","cumStartCount":1,"curStartCount":1})",
                                          R"({"authPlatform":3,"authType":2,"resResult":1001,)"
                                          R"("eventName":"auth_result","cumStartCount":1,"curStartCount":1})"));
}

TEST_F(Analytics, TheDailyCountStartsAgainEachDay) {
    Consent();
    SdkReport::OnAppStart();
    SdkReport::OnAppStart();
    EXPECT_EQ(SdkReport::GetCurStartAppCount(), 2);

    // Thirteen hours after noon is 01:00 on the next day, so this third start makes the daily
    // count 1 while the total goes on to 3.
    Clock::Set(kNoon + 13 * 3'600'000);
    SdkReport::OnAppStart();
    ASSERT_TRUE(SdkReport::IsAgreePrivacy());
    host.calls.clear();
    SdkReport::OnAppInit();
    EXPECT_THAT(host.Commands(),
                ElementsAre("sdk_quelm|ClearSuperProperties|||",
                            R"(sdk_quelm|SetSuperProperties|{"cumStartCount":3,"curStartCount":1}||)"));
}

TEST_F(Analytics, AtStartUpARefusalLeavesNoTraceAndAnAgreementIsReplayed) {
    SdkReport::SetPrivacyCallSource(PrivacyCallSource::StartAppMin);
    SdkReport::ReportPrivacyShowPanel();
    SdkReport::ReportPrivacyResult(1);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    // Agreement sends the start and panel events that were reported before it, ahead of its own
    // result. Agreeing again below sends the result alone.
    SdkReport::ReportPrivacyResult(0);
    EXPECT_THAT(TakeSummary(), ElementsAre("start_app", "privacy_show_panel", "privacy_panel_operation",
                                           "privacy_result", "loading_start", "0.0"));
    EXPECT_EQ(SdkReport::GetLoadingProgress(LoadingType::loading_init_minigame), 0);

    SdkReport::ReportPrivacyResult(0);
    EXPECT_THAT(TakeSummary(), ElementsAre("privacy_result"));
}

TEST_F(Analytics, LoadingReportsEachQuarterOnce) {
    Consent();
    SdkReport::ReportLoadingStart(LoadingType::loading_unzip);
    // NaN reports nothing, 0.3 passes the first quarter and 0.4 passes no new one. The remaining
    // quarters are out before loading_end.
    for (const float progress : {NAN, 0.3f, 0.4f, INFINITY})
        SdkReport::ReportLoadingProgress("loading_unzip", progress);
    SdkReport::ReportLoadingEnd(LoadingType::loading_unzip, 0);
    EXPECT_THAT(TakeSummary(), ElementsAre("loading_start", "0.0", "0.25", "0.5", "0.75", "1.0", "loading_end"));

    SdkReport::ReportLoadingStart("step");
    TakeEvents();
    Clock::Set(kNoon + 1500);
    SdkReport::SetLoadingExtension1("maingame");
    // With true the value goes out as given, 0.3 and not 0.25. The clock has moved 1500 ms since
    // the start of "step", which gives the duration.
    SdkReport::ReportLoadingProgress("step", 0.3f, true);
    EXPECT_THAT(TakeEvents(), ElementsAre(testing::StartsWith(
                                  R"({"progress":0.3,"duration":1500,"loadingType":"step","extension1":"maingame",)")));
}

}  // namespace
}  // namespace vokri::GameBase::Sdk
