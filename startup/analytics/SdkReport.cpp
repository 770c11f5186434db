/*
 * Builds analytics events and hands them to the platform's SDK as named commands. Typed reports
 * add their fields and end in `ReportEventCustom`, which drops an event without consent unless it
 * is forced, adds its name and the start counts, and sends the text. Call sources, the
 * certification type and the loading extension sit in one shared context and must be set before
 * the events that carry them. Start counts, loading progress and loading start times are kept in
 * the preferences.
 */
#include "startup/analytics/SdkReport.h"

#include <fmt/core.h>

#include <cmath>

#include "core/diagnostics/DefineUtil.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/util/CTools.h"
#include "platform/base/Number.h"
#include "platform/device/Preferences.h"
#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri::GameBase::Sdk::SdkReport {

using namespace engine;

namespace {

constexpr std::string_view s_strLogColor = "FF7CC8";
constexpr float s_arrLoadingProgressesPoints[] = {0, 0.25f, 0.5f, 0.75f, 1};

constexpr std::string_view kCumCountKey = "key_start_cum_start_app_count";
constexpr std::string_view kCurCountKey = "key_start_cur_start_app_count";
constexpr std::string_view kLastStartKey = "key_start_last_start_app_timestamp";

/// What events carry along. The texts are null until they are first set, and empty after a reset.
struct Context {
    Json s_strPrivacyCallSource;
    Json s_strLoadingExtension1;
    Json s_strCertCallSource;
    int s_iCertType = 0;
};

Context& Current() {
    // Allocated once and never freed, so it can still be used while other statics are being
    // destroyed.
    static auto* const context = new Context;
    return *context;
}

void Note(std::string_view text) {
    ULog::Log(ULog::_DEBUG, fmt::format("SdkReport.{}", text), s_strLogColor);
}

std::string Command(std::string_view operation, std::string_view argument = {}) {
    return PlatformAPI::SdkCommand("sdk_quelm", operation, argument);
}

bool MaySend(bool force) {
    return force || IsAgreePrivacy();
}

void Store(std::string_view key, int value) {
    // Saved at once, so that a new count does not depend on a later save.
    Preferences::SetInt(key, value);
    Preferences::Save();
}

JsonWriter WithStartCounts(JsonWriter writer) {
    writer.emplace_back(EnumName(AppSuperProperties::cumStartCount), GetCumStartAppCount());
    writer.emplace_back(EnumName(AppSuperProperties::curStartCount), GetCurStartAppCount());
    return writer;
}

/// The iPhone SDK replaces the properties on an update, so there the current ones are sent along.
std::string MergedWithCurrent(const std::string& properties) {
    Json merged = JsonWriter();
    // The new properties come second and win: current {a: 1, b: 2} with new {b: 3} gives {a: 1, b:
    // 3}. Text that does not parse to a JSON object adds nothing.
    for (const std::string& text : {GetSuperProperties(), properties})
        if (const std::optional<Json> json = Json::TryParse(text); json && json->IsObject())
            for (const auto& [key, value] : json->AsObject()) merged.Set(key, value);
    return merged.Dump();
}

bool IsPrivacySource(PrivacyCallSource source) {
    // Compared as JSON, so a source that was never set is null and equals no name.
    return Current().s_strPrivacyCallSource == Json(EnumName(source));
}

void ReportAuth(AuthEventNames event, AuthPlatforms platform, AuthType type, const JsonWriter& outcome = {}) {
    JsonWriter writer{{"authPlatform", static_cast<int>(platform)}, {"authType", static_cast<int>(type)}};
    writer.insert(writer.end(), outcome.begin(), outcome.end());
    ReportEventCustom(event, std::move(writer));
}

}  // namespace

// Consent holds for the version it was given for and for lower ones: a stored 3 covers version 3,
// but version 4 needs a new agreement. Without the logic layer the answer is no, so unforced
// events are dropped until it exists.
bool IsAgreePrivacy() {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    return layer && Preferences::GetInt(kConsentKey) >= layer->m_AppInfo.iVersionNum;
}

// Super properties

void SetSuperProperties(const std::string& strProperties) {
    Command("SetSuperProperties", strProperties);
    Note("SetSuperProperties => strProperties: " + strProperties);
}

void SetSuperProperties(const JsonWriter& writer) {
    SetSuperProperties(Json(writer));
}

void UpdateSuperProperties(const std::string& strProperties) {
    const std::string properties = DefineUtil::BUILD_IPHONE ? MergedWithCurrent(strProperties) : strProperties;
    Command("UpdateSuperProperties", properties);
    Note("UpdateSuperProperties => strProperties: " + properties);
}

void UpdateSuperProperties(const JsonWriter& writer) {
    UpdateSuperProperties(Json(writer));
}

std::string GetSuperProperties() {
    const std::string properties = Command("GetSuperProperties");
    Note("GetSuperProperties => strProperties: " + properties);
    return properties;
}

void UnsetSuperProperties(const Name& strKey) {
    Command("UnsetSuperProperties", strKey);
    Note("UnsetSuperProperties => strKey: " + strKey);
}

void ClearSuperProperties() {
    Command("ClearSuperProperties");
    Note("ClearSuperProperties");
}

// Events

void ReportEventCustom(const Name& strEventName, bool bForce) {
    ReportEventCustom(strEventName, JsonWriter(), bForce);
}

void ReportEventCustom(const Name& strEventName, JsonWriter writer, bool bForce) {
    // The text overload checks again because it can be called directly; checking here avoids
    // building JSON that would be dropped.
    if (!MaySend(bForce)) return;
    writer.emplace_back("eventName", strEventName);
    ReportEventCustom(strEventName, Json(WithStartCounts(std::move(writer))), bForce);
}

// `strEventName` only goes into the log here. A caller with ready-made text has to put `eventName`
// and the start counts into it if the event is to carry them.
void ReportEventCustom(const Name& strEventName, const std::string& strContent, bool bForce) {
    if (!MaySend(bForce)) return;
    Command("ReportEventCustom", strContent);
    Note("ReportEventCustom => strEventName: " + strEventName + ", strContent: " + strContent);
}

// Starts

void OnAppStart() {
    AddCumStartAppCount();
}

void OnAppInit() {
    if (IsAgreePrivacy()) SetAppStartCount();
}

// Counts one start, for today and in all. After 3 starts yesterday and 10 in all, the first start
// today reads 0 and 10 and stores 1 and 11. The counts are read before the timestamp moves;
// otherwise yesterday's 3 would pass for today's and become 4.
void AddCumStartAppCount() {
    // Adding 1.0 makes the sum a double, so a count at the largest int does not overflow in the
    // addition.
    const int today = ToInt(GetCurStartAppCount() + 1.0), total = ToInt(GetCumStartAppCount() + 1.0);
    Note(fmt::format("AddCumStartAppCount => iCurCount: {}, iCumCount: {}", today, total));
    SetCurStartAppCount(today);
    SetCumStartAppCount(total);
    SetLastAppStartAppTimestamp();
}

void SetAppStartCount() {
    Note(fmt::format("SetAppStartCount => iCurCount: {}, iCumCount: {}", GetCurStartAppCount(), GetCumStartAppCount()));
    // Clearing first leaves the two counts as the only super properties.
    ClearSuperProperties();
    SetSuperProperties(WithStartCounts({}));
}

int GetCumStartAppCount() {
    return Preferences::GetInt(kCumCountKey);
}

int GetCurStartAppCount() {
    // The stored count is not reset when the day changes. It just reads as 0 until the next start
    // overwrites it.
    return HasStartAppToday() ? Preferences::GetInt(kCurCountKey) : 0;
}

void SetCumStartAppCount(int iCount) {
    Store(kCumCountKey, iCount);
}

void SetCurStartAppCount(int iCount) {
    Store(kCurCountKey, iCount);
}

int GetLastAppStartAppTimestamp() {
    return Preferences::GetInt(kLastStartKey);
}

void SetLastAppStartAppTimestamp() {
    Store(kLastStartKey, CTools::GetTimeStamp());
}

bool HasStartAppToday() {
    return CTools::IsTheSameDay(CTools::GetTimeStamp(), GetLastAppStartAppTimestamp());
}

void ReportStartApp(const Name& startType, bool bForce) {
    ReportEventCustom(StartEventNames::start_app, JsonWriter{{"startType", startType}}, bForce);
}

// Privacy

void SetPrivacyCallSource(const Name& callSource) {
    Current().s_strPrivacyCallSource = callSource;
}

void ResetPrivacySuperProperties() {
    SetPrivacyCallSource("");
}

bool IsInStartPrivacyProcessing() {
    return IsPrivacySource(PrivacyCallSource::StartApp) || IsPrivacySource(PrivacyCallSource::StartAppMin);
}

void ReportPrivacyShowPanel(bool bForce) {
    // During the start-up flow an unforced call stays silent; `ReportPrivacyResult` sends the
    // event later, forced, once the user has agreed.
    if (bForce || !IsInStartPrivacyProcessing())
        ReportPrivacyProgress(PrivacyEventNames::privacy_show_panel, {}, bForce);
}

void ReportPrivacyPanelOperation(const Name& opType, bool bForce) {
    if (bForce || !IsInStartPrivacyProcessing())
        ReportPrivacyProgress(PrivacyEventNames::privacy_panel_operation, {{"opType", opType}}, bForce);
}

// At start-up the earlier steps were held back for want of consent, so a result of 0 sends them
// now in their natural order: start, panel, click on agree, result, start of loading. A refusal
// returns with the call source still set, so a later agreement still counts as one at start-up.
// For other sources only the result is sent, whatever it is.
void ReportPrivacyResult(int iResult) {
    // Both flags are taken before the reset below empties the source they depend on; read after
    // it, they would be false and the loading start would be lost.
    const bool atStart = IsInStartPrivacyProcessing();
    const bool mini = IsPrivacySource(PrivacyCallSource::StartAppMin);
    // A refusal at start-up leaves no trace.
    if (atStart && iResult != 0) return;

    if (atStart) {
        ReportStartApp(mini ? StartType::start_mini : StartType::start_main, true);
        ReportPrivacyShowPanel(true);
        ReportPrivacyPanelOperation(PrivacyPanelOperationType::privacy_click_agree, true);
    }
    ReportPrivacyProgress(PrivacyEventNames::privacy_result, {{"result", iResult}}, true);
    // The source is reset only after the result has been sent, because that event carries it.
    ResetPrivacySuperProperties();
    if (atStart) ReportLoadingStart(mini ? LoadingType::loading_init_minigame : LoadingType::loading_init_game, true);
}

void ReportPrivacyProgress(const Name& strEventName, JsonWriter writer, bool bForce) {
    // The source is read at the moment of sending, and is null if none was ever set.
    writer.emplace_back("callSource", Current().s_strPrivacyCallSource);
    ReportEventCustom(strEventName, std::move(writer), bForce);
}

// Loading

void SetLoadingExtension1(std::string strExtension) {
    Current().s_strLoadingExtension1 = std::move(strExtension);
}

void ResetLoadingSuperProperties() {
    SetLoadingExtension1("");
}

void ReportLoadingStart(const Name& loadingType, bool bForce) {
    // Checked before the cache is touched, so without consent an earlier progress and start time
    // stay as they are.
    if (!MaySend(bForce)) return;
    // Clearing sets the progress to -1, so that the 0 reported below counts as an advance. The new
    // start time has to follow the clearing, which zeroes it, and precede the progress event,
    // which takes its duration from it.
    ClearLoadingCache(loadingType);
    SetLoadingStartTime(loadingType, CTools::GetTimeStampMillis());
    ReportLoadingProcess(LoadingEventNames::loading_start, loadingType, {}, bForce);
    ReportLoadingProgress(loadingType, 0, true, bForce);
}

void ReportLoadingProgress(const Name& loadingType, float fCurProgress, bool bOnlyCurProgress, bool bForce) {
    if (!MaySend(bForce)) return;
    // NaN and minus infinity become 0, plus infinity becomes 1.
    const float now = std::isfinite(fCurProgress) ? fCurProgress : fCurProgress > 0 ? 1 : 0;
    const float before = std::min(GetLoadingProgress(loadingType), 1.0f);
    // Stored even when no point is reported, so that the next call compares with the latest
    // progress.
    SetLoadingProgress(loadingType, now);

    const int64_t duration = GetLoadingDuration(loadingType);
    // A point is sent when it lies above the previous progress and not above the new one: going
    // from 0.2 to 0.6 sends 0.25 and 0.5, going from 0.3 to 0.4 sends nothing. With
    // `bOnlyCurProgress` the progress itself is the only candidate, so the second step would send
    // 0.4.
    for (const float point : bOnlyCurProgress ? std::span(&now, 1) : s_arrLoadingProgressesPoints) {
        if (point <= before || point > now) continue;
        // By way of its text, so that 0.3 is not sent as 0.30000001192092896.
        const JsonWriter fields{{"progress", Parse<double>(ToText(point))}, {"duration", duration}};
        ReportLoadingProcess(LoadingEventNames::loading_progress, loadingType, fields, bForce);
    }
}

void ReportLoadingEnd(const Name& loadingType, int iResult, bool bForce) {
    if (!MaySend(bForce)) return;
    // Completes the progress before the end event. If 1 was already reported, the comparison with
    // the previous progress drops the repeat.
    ReportLoadingProgress(loadingType, 1, true, bForce);
    ReportLoadingProcess(LoadingEventNames::loading_end, loadingType, {{"result", iResult}}, bForce);
    // Cleared last, since the progress event above still needs the stored start time for its
    // duration.
    ClearLoadingCache(loadingType);
}

void ReportLoadingProcess(const Name& strEventName, const Name& loadingType, JsonWriter writer, bool bForce) {
    writer.emplace_back("loadingType", loadingType);
    writer.emplace_back("extension1", Current().s_strLoadingExtension1);
    ReportEventCustom(strEventName, std::move(writer), bForce);
}

float GetLoadingProgress(const Name& loadingType) {
    // The default of -1 lies below 0, so that a first report of 0 is not taken for a repeat.
    return Preferences::GetFloat(loadingType + "_progress", -1);
}

void SetLoadingProgress(const Name& loadingType, float fProgress) {
    Preferences::SetFloat(loadingType + "_progress", fProgress);
}

int64_t GetLoadingStartTime(const Name& loadingType) {
    // A time in milliseconds does not fit an int, so it is kept as text. Missing or unreadable
    // text gives 0, which `GetLoadingDuration` takes as not started.
    return TryParse<int64_t>(Preferences::GetString(loadingType + "_start_time")).value_or(0);
}

void SetLoadingStartTime(const Name& loadingType, int64_t iStartTime) {
    Preferences::SetString(loadingType + "_start_time", ToText(iStartTime));
}

int64_t GetLoadingDuration(const Name& loadingType) {
    const int64_t start = GetLoadingStartTime(loadingType);
    // In milliseconds: a start at 90000 read at 92500 gives 2500. Without a start time it is 0
    // rather than the whole clock value.
    return start > 0 ? CTools::GetTimeStampMillis() - start : 0;
}

// Writes the same values that the getters return when nothing is stored, so a cleared type looks
// like one that never loaded.
void ClearLoadingCache(const Name& loadingType) {
    SetLoadingProgress(loadingType, -1);
    SetLoadingStartTime(loadingType, 0);
}

// Authorisation

void ReportAuthInfoRequest(AuthPlatforms authPlatform, AuthType authType) {
    ReportAuth(AuthEventNames::auth_info_request, authPlatform, authType);
}

// The reason goes out whatever the result is, so a success carries the text that the caller
// passes.
void ReportAuthInfoResult(AuthPlatforms authPlatform, AuthType authType, int resResult, std::string failedReason) {
    ReportAuth(AuthEventNames::auth_info_result, authPlatform, authType,
               {{"resResult", resResult}, {"failedReason", failedReason}});
}

void ReportAuthApply(AuthPlatforms authPlatform, AuthType authType) {
    ReportAuth(AuthEventNames::auth_apply, authPlatform, authType);
}

// Unlike the info and code results, this one carries no reason for a failure.
void ReportAuthResult(AuthPlatforms authPlatform, AuthType authType, int resResult) {
    ReportAuth(AuthEventNames::auth_result, authPlatform, authType, {{"resResult", resResult}});
}

void ReportAuthCodeRequest(AuthPlatforms authPlatform, AuthType authType) {
    ReportAuth(AuthEventNames::auth_code_request, authPlatform, authType);
}

void ReportAuthCodeResult(AuthPlatforms authPlatform, AuthType authType, int resResult, std::string failedReason) {
    ReportAuth(AuthEventNames::auth_code_result, authPlatform, authType,
               {{"resResult", resResult}, {"failedReason", failedReason}});
}

// Certification

void SetCertCallSource(const Name& callSource) {
    Current().s_strCertCallSource = callSource;
}

void SetCertType(CertType certType) {
    Current().s_iCertType = static_cast<int>(certType);
}

// Returns the context to an empty source and the manual type, so that the next certification does
// not inherit the values of the last.
void ResetCertSuperProperties() {
    SetCertCallSource("");
    SetCertType(CertType::manual);
}

void ReportCertShowPanel() {
    ReportCertProcess(CertEventNames::cert_show_panel);
}

void ReportCertPanelOperation(const Name& opType) {
    ReportCertProcess(CertEventNames::cert_panel_operation, {{"opType", opType}});
}

// The type comes from the context, so `SetCertType` has to run before the request. The result
// event reads it again, so it must not change in between if the two are to match.
void ReportCertRequest() {
    ReportCertProcess(CertEventNames::cert_request, {{"certType", Current().s_iCertType}});
}

void ReportCertResult(int resResult, std::string failedReason) {
    ReportCertProcess(CertEventNames::cert_result,
                      {{"certType", Current().s_iCertType}, {"resResult", resResult}, {"failedReason", failedReason}});
}

void ReportCertClosePanel() {
    ReportCertProcess(CertEventNames::cert_close_panel);
}

// The certification events all pass through here and take the call source of that moment. A reset
// before the closing event would therefore send it with an empty source.
void ReportCertProcess(const Name& strEventName, JsonWriter writer) {
    writer.emplace_back("callSource", Current().s_strCertCallSource);
    ReportEventCustom(strEventName, std::move(writer));
}

// Mini games

void ReportMiniGameInfoRequest() {
    // It has no fields of its own; the event name and the start counts are added on the way.
    ReportEventCustom(MiniGameEventNames::minigame_info_request);
}

// Nothing is taken from the shared context here, so the caller passes the game's id with each
// result.
void ReportMiniGameInfoResult(int miniGameId, int resResult, std::string failedReason) {
    ReportEventCustom(MiniGameEventNames::minigame_info_result,
                      JsonWriter{{"miniGameId", miniGameId}, {"resResult", resResult}, {"failedReason", failedReason}});
}

}  // namespace vokri::GameBase::Sdk::SdkReport
