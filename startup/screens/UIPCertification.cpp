#include "startup/screens/UIPCertification.h"

#include <fmt/core.h>

#include "core/config/MyPlayerPrefs.h"
#include "core/host/PlatformAPI.h"
#include "core/ui/UIEventTriggerListener.h"
#include "core/util/CTools.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/scene/BindWeak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "startup/analytics/SdkReport.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPMessageBox.h"

namespace vokri {

using namespace engine;
using namespace GameBase::Sdk;
using enum CertPanelOperationType;

namespace {

constexpr std::string_view kRealNameKey = "key_real_name";
constexpr std::string_view kIdCardKey = "key_id_card";
constexpr std::string_view kCountKey = "key_auto_certification_cnt";

constexpr int kNameInput = 1;
constexpr int kNumberInput = 2;

constexpr AuthPlatforms kAuthPlatform = AuthPlatforms::zfb;
constexpr AuthType kAuthType = AuthType::cert;
constexpr int kAuthRefused = 1001;
constexpr char kAuthFailedText[] = "授权失败，请重新再试";

std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

/// The text of a successful reply is the player's secret.
std::string ReasonOf(int iResult, const std::string& strText) {
    return iResult != 0 ? strText : "";
}

void LogReply(std::string_view type, const CommonResV2& reply) {
    Log::Info(fmt::format("UIPCertification.HandleHttpMsg.{} => iResult: {}, szMsgText: {}", type, reply.iResult,
                          ReasonOf(reply.iResult, reply.szMsgText)));
}

}  // namespace

std::string StoredIdentity::RealName() {
    return Preferences::GetString(kRealNameKey);
}

std::string StoredIdentity::IdCard() {
    return Preferences::GetString(kIdCardKey);
}

bool StoredIdentity::IsComplete() {
    return Utf16Length(RealName()) >= 2 && Utf16Length(IdCard()) >= 2;
}

int StoredIdentity::CertificationCount() {
    return MyPlayerPrefs::GetInt(kCountKey);
}

void StoredIdentity::Store(std::string_view strRealName, std::string_view strIDCard) {
    Preferences::SetString(kRealNameKey, strRealName);
    Preferences::SetString(kIdCardKey, strIDCard);
    Preferences::Save();
    MyPlayerPrefs::SetInt(kCountKey, 1);
    MyPlayerPrefs::Save();
}

void UIPCertification::OnCreate() {
    const Ref<SceneObject> base = FindPart("Base", this);
    m_inputRealName = FindPart<InputField>("WidgetInputRealName/InputField", base);
    m_inputIDCard = FindPart<InputField>("WidgetInputIDCard/InputField", base);
    m_btnConfirm = FindPart<Button>("btn_confirm", base);
    m_btnZfbCertification = FindPart<Button>("txt_zfbCertification", base);

    WatchInput(m_inputRealName, kNameInput);
    WatchInput(m_inputIDCard, kNumberInput);
    OnClickOf(m_btnConfirm, BindWeak(this, &UIPCertification::OnBtnConfirm));
    OnClickOf(m_btnZfbCertification, BindWeak(this, &UIPCertification::OnBtnZfbCertification));
    SetShown(m_btnZfbCertification, AppInfo().bZffbCertificat);

    m_pMessageBox = OpenScreen<UIPMessageBox>("UIPMessageBox", GetTransform());
    SetShown(m_pMessageBox, false);

    LobbyScreen::OnCreate();
    LocalMsgDispatch::RegistListener(this);
}

void UIPCertification::OnDestroy() {
    LobbyScreen::OnDestroy();
    LocalMsgDispatch::RemoveListener(this);
}

void UIPCertification::WatchInput(const Ref<InputField>& input, int iInputType) {
    const bool isName = iInputType == kNameInput;
    const Ref<UIPCertification> self = this;
    DudoDod::UIWidgetKit::UIEventTriggerListener::Get(input->Object())->onClick = [=](const Ref<SceneObject>&) {
        SdkReport::ReportCertPanelOperation(isName ? cert_click_realname : cert_click_idcard);
        if (self) self->m_funcOnClickInput(iInputType);
    };
    input->onEndEdit.Add([=](const std::string& text) {
        SdkReport::ReportCertPanelOperation(isName ? cert_input_realname : cert_input_idcard);
        if (self) self->m_funcOnInputEndEdit(iInputType, text);
    });
}

void UIPCertification::ShowCertification(const std::string& strRealName, const std::string& strIDCard,
                                         OnCertificationSucceedDelegate funcOnSucceed,
                                         OnCertificationFailedDelegate funcOnFailed) {
    Object()->SetActive(true);
    SdkReport::ReportCertShowPanel();
    m_inputRealName->SetText(strRealName);
    m_inputIDCard->SetText(strIDCard);
    m_funcOnSucceed = std::move(funcOnSucceed);
    m_funcOnFailed = std::move(funcOnFailed);
}

void UIPCertification::HideCertification() {
    SdkReport::ReportCertClosePanel();
    Object()->SetActive(false);
}

void UIPCertification::ShowMessage(const std::string& strMessage, Delegate<void()> onConfirm) {
    if (m_pMessageBox) m_pMessageBox->ShowMsgBox(strMessage, std::move(onConfirm));
}

void UIPCertification::OnBtnConfirm() {
    const std::string name = m_inputRealName->GetText();
    const std::string number = m_inputIDCard->GetText();
    if (name.empty() && number.empty() && AppInfo().strAppSection == "test") return m_funcOnSucceed(name, number);

    // An empty number fails this check too, so it needs no message of its own.
    if (!CTools::CheckIDCard(number)) return m_funcOnFailed("请输入您的正确身份证号码");
    if (name.empty()) return m_funcOnFailed("请输入您的真实姓名");

    SdkReport::SetCertType(CertType::manual);
    SdkReport::ReportCertPanelOperation(cert_click_confirm);
    m_funcOnSucceed(name, number);
}

// The one-key certification

void UIPCertification::OnBtnZfbCertification() {
    SdkReport::ReportCertPanelOperation(cert_click_a_key);
    const HttpAppInfo& app = AppInfo();
    TQHttpLogicLayer::GetInstance()->SendMsgByte(app.szUrl, WriteAuthInfoRequest(app.iVersionNum, app.iAgentID),
                                                 HttpMsgType::ZHIFUBAO_AUTH_INFO_MSG);
    SdkReport::ReportAuthInfoRequest(kAuthPlatform, kAuthType);
}

void UIPCertification::SendZfbCertificationCodeMsg(std::string_view szCode) {
    const HttpAppInfo& app = AppInfo();
    TQHttpLogicLayer::GetInstance()->SendMsgByte(app.szUrl, WriteAuthCodeRequest(app.iVersionNum, app.iAgentID, szCode),
                                                 HttpMsgType::ZHIFUBAO_AUTH_CODE_MSG);
    SdkReport::ReportAuthCodeRequest(kAuthPlatform, kAuthType);
}

bool UIPCertification::HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) {
    const bool isInfo = iMsgType == HttpMsgType::ZHIFUBAO_AUTH_INFO_MSG;
    if (!isInfo && iMsgType != HttpMsgType::ZHIFUBAO_AUTH_CODE_MSG) return false;
    if (!HoldsResult(iLen)) return HandleHttpError(iMsgType, {});

    const auto reply = XConvert::ToObject<CommonResV2>(pMsg);
    if (isInfo)
        HandleAuthInfo(reply.iResult, reply.szMsgText);
    else
        HandleAuthCode(reply.iResult, reply.szMsgText);
    LogReply(isInfo ? "ZHIFUBAO_AUTH_INFO_MSG" : "ZHIFUBAO_AUTH_CODE_MSG", reply);
    return false;
}

bool UIPCertification::HandleHttpError(int iMsgType, const std::string&) {
    if (iMsgType == HttpMsgType::ZEL_MIN_GAME_REQ_MSG)
        ShowMessage("获取信息失败,请检查网络并重启游戏", [] { PlatformAPI::ExitGame(); });
    return false;
}

void UIPCertification::HandleAuthInfo(int iResult, const std::string& strText) {
    SdkReport::ReportAuthInfoResult(kAuthPlatform, kAuthType, iResult, ReasonOf(iResult, strText));
    if (iResult != 0) return ShowMessage(strText);

    SdkReport::ReportAuthApply(kAuthPlatform, kAuthType);
    m_strFireInfo = strText;
    PlatformAPI::SdkCommand("zfbonekeyrealname", strText);
}

bool UIPCertification::HandleLocalMsg(int iMsgType, const std::any& objData) {
    if (iMsgType != LocalMsgType::LOCAL_MSG_AUTH_ZFB_CALLBACK) return false;
    const auto* json = std::any_cast<std::string>(&objData);
    HandleHostAnswer(json ? *json : "");
    // The answer carries the authorisation code, and so stays out of the log.
    Log::Info("UIPCertification.HandleLocalMsg.LOCAL_MSG_AUTH_ZFB_CALLBACK => strInfo: ");
    return false;
}

void UIPCertification::HandleHostAnswer(std::string_view json) {
    const Json answer = Json::TryParse(json).value_or(nullptr);
    if (const Json* error = answer.Find("error"); !error || *error == Json(-1)) {
        SdkReport::ReportAuthResult(kAuthPlatform, kAuthType, kAuthRefused);
        return ShowMessage(kAuthFailedText);
    }

    const Json* request = answer.Find("trans");
    const Json* code = answer.Find("msg");
    if (!request || TextOf(*request) != m_strFireInfo || !code) return;
    SdkReport::ReportAuthResult(kAuthPlatform, kAuthType, 0);
    SendZfbCertificationCodeMsg(TextOf(*code));
}

void UIPCertification::HandleAuthCode(int iResult, const std::string& strText) {
    SdkReport::ReportAuthCodeResult(kAuthPlatform, kAuthType, iResult, ReasonOf(iResult, strText));
    if (iResult != 0) return ShowMessage(strText);

    const Json identity = Json::TryParse(strText).value_or(nullptr);
    const Json* name = identity.Find("cardName");
    const Json* number = identity.Find("cardID");
    if (!name || !number) return ShowMessage(kAuthFailedText);

    // First, so that an owner that fails the pair at once can reopen the form.
    Object()->SetActive(false);
    SdkReport::SetCertType(CertType::zfb);
    m_funcOnSucceed(TextOf(*name), TextOf(*number));
}

}  // namespace vokri
