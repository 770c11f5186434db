#pragma once

#include "platform/base/EnumName.h"
#include "platform/io/Json.h"

namespace vokri::GameBase::Sdk {

// These travel as their names.
enum class AppSuperProperties { cumStartCount, curStartCount };
enum class StartEventNames { start_app };
enum class StartType { start_main, start_mini };
enum class PrivacyEventNames { privacy_show_panel, privacy_panel_operation, privacy_result };
enum class PrivacyPanelOperationType {
    privacy_click_privacy,
    privacy_click_agreement,
    privacy_click_manifest,
    privacy_click_refuse,
    privacy_click_agree
};
enum class PrivacyCallSource {
    StartApp,
    StartAppMin,
    ShowAccountLogin,
    ShowAccountSwitch,
    ShowAccountCreate,
    FastLogin,
    FastLoginVx,
    FastLoginAp,
    NormalLogin,
    AccountCreateVx,
    AccountCreateAp
};
enum class LoadingEventNames { loading_start, loading_progress, loading_end };
enum class LoadingType {
    loading_init_game,
    loading_init_minigame,
    loading_check_version_update,
    loading_download_diff_file,
    loading_check_res_update,
    loading_download_zip,
    loading_unzip,
    loading_download_files,
    loading_load_resources
};
enum class AuthEventNames {
    auth_info_request,
    auth_info_result,
    auth_apply,
    auth_result,
    auth_code_request,
    auth_code_result
};
enum class CertEventNames { cert_show_panel, cert_panel_operation, cert_request, cert_result, cert_close_panel };
enum class CertPanelOperationType {
    cert_click_realname,
    cert_input_realname,
    cert_click_idcard,
    cert_input_idcard,
    cert_click_confirm,
    cert_click_a_key
};
enum class CertCallSources { play_game, play_minigame, register_account };
enum class MiniGameEventNames { minigame_info_request, minigame_info_result, minigame_logic };

// These travel as their numbers.
enum class AuthPlatforms { none = 0, wx = 1, ap = 2, zfb = 3, third = 10 };
enum class AuthType { login = 1, cert = 2 };
enum class CertType { manual = 0, zfb = 3, third = 10 };

/// Analytics, through the host's SDK. No event leaves before the player has consented for this version of the app,
/// unless it is forced. Main thread only.
namespace SdkReport {

/// A text parameter, for which an enumerator stands by its name.
struct Name : std::string {
    Name(std::string text) : std::string(std::move(text)) {}
    Name(const char* text) : std::string(text) {}
    template <class E>
    requires std::is_enum_v<E> Name(E value) : std::string(engine::EnumName(value)) {}
};

/// An event's own fields, in order; the operations below append theirs.
using JsonWriter = engine::Json::Object;

/// Holds the app version number for which consent was given.
inline constexpr std::string_view kConsentKey = "zel_has_get_pricacy";
bool IsAgreePrivacy();

// Super properties, which the SDK adds to every later event. They need no consent.
void SetSuperProperties(const std::string& strProperties);
void SetSuperProperties(const JsonWriter& writer);
void UpdateSuperProperties(const std::string& strProperties);
void UpdateSuperProperties(const JsonWriter& writer);
std::string GetSuperProperties();
void UnsetSuperProperties(const Name& strKey);
void ClearSuperProperties();

// These two add the event's name and the start counters.
void ReportEventCustom(const Name& strEventName, bool bForce = false);
void ReportEventCustom(const Name& strEventName, JsonWriter writer, bool bForce = false);
/// Sends the content as it is.
void ReportEventCustom(const Name& strEventName, const std::string& strContent, bool bForce);

// The same for ready JSON. They are templates only so that no text converts to `Json`.
template <std::same_as<engine::Json> Data>
void SetSuperProperties(const Data& data) {
    SetSuperProperties(data.Dump());
}
template <std::same_as<engine::Json> Data>
void UpdateSuperProperties(const Data& data) {
    UpdateSuperProperties(data.Dump());
}
template <std::same_as<engine::Json> Data>
void ReportEventCustom(const Name& strEventName, const Data& data, bool bForce = false) {
    ReportEventCustom(strEventName, data.Dump(), bForce);
}

// Starts: "Cum" counts all of them and "Cur" those of today.

/// Counts a start. Once in a process.
void OnAppStart();
/// With consent, makes the counters the only super properties.
void OnAppInit();
void AddCumStartAppCount();
void SetAppStartCount();
int GetCumStartAppCount();
int GetCurStartAppCount();
void SetCumStartAppCount(int iCount);
void SetCurStartAppCount(int iCount);
int GetLastAppStartAppTimestamp();
void SetLastAppStartAppTimestamp();
bool HasStartAppToday();
void ReportStartApp(const Name& startType, bool bForce = false);

// The privacy dialog. During start-up nothing is sent until the player agrees; then what led there is replayed.

void SetPrivacyCallSource(const Name& callSource);
void ResetPrivacySuperProperties();
bool IsInStartPrivacyProcessing();
void ReportPrivacyShowPanel(bool bForce = false);
void ReportPrivacyPanelOperation(const Name& opType, bool bForce = false);
/// 0 for an agreement, 1 for a refusal.
void ReportPrivacyResult(int iResult);
void ReportPrivacyProgress(const Name& strEventName, JsonWriter writer = {}, bool bForce = false);

// Loading steps, measured by type.

/// Sent with every loading event.
void SetLoadingExtension1(std::string strExtension);
void ResetLoadingSuperProperties();
void ReportLoadingStart(const Name& loadingType, bool bForce = false);
/// Sends each quarter that has been passed since the last call; with `bOnlyCurProgress`, the value itself if it rose.
void ReportLoadingProgress(const Name& loadingType, float fCurProgress, bool bOnlyCurProgress = false,
                           bool bForce = false);
void ReportLoadingEnd(const Name& loadingType, int iResult, bool bForce = false);
void ReportLoadingProcess(const Name& strEventName, const Name& loadingType, JsonWriter writer = {},
                          bool bForce = false);
/// -1 before any.
float GetLoadingProgress(const Name& loadingType);
void SetLoadingProgress(const Name& loadingType, float fProgress);
// In milliseconds; 0 without a start.
int64_t GetLoadingStartTime(const Name& loadingType);
void SetLoadingStartTime(const Name& loadingType, int64_t iStartTime);
int64_t GetLoadingDuration(const Name& loadingType);
void ClearLoadingCache(const Name& loadingType);

// Authorisation by another platform. A reason is empty for a success.

void ReportAuthInfoRequest(AuthPlatforms authPlatform, AuthType authType);
void ReportAuthInfoResult(AuthPlatforms authPlatform, AuthType authType, int resResult, std::string failedReason);
void ReportAuthApply(AuthPlatforms authPlatform, AuthType authType);
void ReportAuthResult(AuthPlatforms authPlatform, AuthType authType, int resResult);
void ReportAuthCodeRequest(AuthPlatforms authPlatform, AuthType authType);
void ReportAuthCodeResult(AuthPlatforms authPlatform, AuthType authType, int resResult, std::string failedReason);

// The real-name certification.

void SetCertCallSource(const Name& callSource);
void SetCertType(CertType certType);
void ResetCertSuperProperties();
void ReportCertShowPanel();
void ReportCertPanelOperation(const Name& opType);
void ReportCertRequest();
void ReportCertResult(int resResult, std::string failedReason);
void ReportCertClosePanel();
void ReportCertProcess(const Name& strEventName, JsonWriter writer = {});

// The mini-game request.

void ReportMiniGameInfoRequest();
void ReportMiniGameInfoResult(int miniGameId, int resResult, std::string failedReason);

}  // namespace SdkReport
}  // namespace vokri::GameBase::Sdk
