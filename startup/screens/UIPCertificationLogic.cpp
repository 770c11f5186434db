/*
 * Takes the player through the real-name check: a countdown opens the form, the form hands back a
 * name and an ID number, and the lobby is asked to verify them. Replies and errors arrive through
 * the two HTTP handlers, which sort them by message type. The flag m_bChecking ties the steps
 * together: it is set when a request goes out through an initialised layer, blocks a second one,
 * and is cleared by FailCheck or End. A failed check reopens the form for another try. The video
 * runs beside all this and does not affect the outcome.
 */
#include "startup/screens/UIPCertificationLogic.h"

#include <fmt/core.h>

#include "platform/base/Text.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPMessageBox.h"
#include "startup/screens/UIPVideo.h"
#include "startup/update/AutoNetResTool.h"

namespace vokri {

using namespace engine;
using namespace GameBase::Sdk;

void UIPCertificationLogic::OnCreate() {
    m_pVideo = FindPart<UIPVideo>("UIPVideo", this);
    m_pMessageBox = FindPart<UIPMessageBox>("UIPMessageBox", this);
    m_pCertification = FindPart<UIPCertification>("UIPCertification", this);
    SetShown(m_pVideo, false);
    SetShown(m_pMessageBox, false);
    SetShown(m_pCertification, false);
    LobbyScreen::OnCreate();
}

void UIPCertificationLogic::StartUp(OnCertificationLogicEnd funcOnCertiEnd, int iMinGameId) {
    m_funcOnCertEnd = std::move(funcOnCertiEnd);
    m_iMinGameId = iMinGameId;
    SendZelGetVideoUrlReq();
}

void UIPCertificationLogic::OnFrame() {
    // The count begins at the field's initial 2 seconds and does not wait for the video. At 0 or
    // below it is spent, so later frames do nothing.
    if (m_fShowCertTime <= 0) return;
    m_fShowCertTime -= Time::Delta();
    if (m_fShowCertTime <= 0) ShowCertification();
}

void UIPCertificationLogic::ShowCertification() {
    Log::Info("UIPCertificationLogic.ShowCertification");
    // A direct call before the 2 seconds are over also ends the countdown; otherwise OnFrame would
    // open the form a second time.
    m_fShowCertTime = 0;
    SdkReport::SetCertCallSource(CertCallSources::play_game);
    AutoNetResTool::GetInstance()->StartUp();
    m_pCertification->ShowCertification(StoredIdentity::RealName(), StoredIdentity::IdCard(),
                                        BindWeak(this, &UIPCertificationLogic::OnOnCertificationSucceed),
                                        BindWeak(this, &UIPCertificationLogic::OnCertificationFailed));
}

bool UIPCertificationLogic::HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) {
    // A reply too short to hold a result counts as a network failure, so a pending check is
    // released and the form can be used again.
    if (!HoldsResult(iLen)) return HandleHttpError(iMsgType, {});
    if (iMsgType == HttpMsgType::ZEL_GET_VIDEO_URL_MSG) HandleZelGetVideoUrlMsg(pMsg);
    if (iMsgType == HttpMsgType::ZEL_IDCARD_CHECK_MSG) HandleZelIdCardCheckMsg(pMsg);
    return false;
}

bool UIPCertificationLogic::HandleHttpError(int iMsgType, const std::string&) {
    // A failed video request needs no handling, because the countdown opens the form anyway.
    if (iMsgType == HttpMsgType::ZEL_IDCARD_CHECK_MSG) FailCheck("实名失败,请检查网络并重试");
    return false;
}

// The video

void UIPCertificationLogic::SendZelGetVideoUrlReq() {
    const HttpAppInfo& app = AppInfo();
    const ZelGetVideoUrl message{
        .iVersionNum = app.iVersionNum,
        .iAgentID = app.iAgentID,
        .strGetType = "certification",
        .strTavoId = DeviceInfo("tavoId"),
        .iMinGameId = m_iMinGameId,
    };
    TQHttpLogicLayer::GetInstance()->SendMsg(app.szUrl, message, message.iMsgType);
    Log::Info("UIPCertificationLogic.SendZelGetVideoUrlReq strTavoId=" + message.strTavoId);
}

void UIPCertificationLogic::HandleZelGetVideoUrlMsg(ByteView pMsg) {
    const std::string url = ReadVideoUrlReply(pMsg);
    Log::Info("UIPCertificationLogic.HandleZelGetVideoUrlMsg url=" + url);
    // A text of up to 5 UTF-16 units counts as no video: 5 units are skipped, 6 are played.
    if (Utf16Length(url) <= 5 || !m_pVideo) return;
    SetShown(m_pVideo, true);
    m_pVideo->PrepareAndPlay(url);
}

// The identity check

void UIPCertificationLogic::OnOnCertificationSucceed(const std::string& strRealName, const std::string& strIDCard) {
    // The reply does not say which pair it is about.
    if (m_bChecking) return;
    // In the "test" section two empty fields end the screen with no request and nothing stored. If
    // either field is filled, the normal check runs.
    if (AppInfo().strAppSection == "test" && strRealName.empty() && strIDCard.empty()) {
        m_pCertification->HideCertification();
        return End();
    }
    SendZelIdCardCheckReq(strRealName, strIDCard);
}

void UIPCertificationLogic::OnCertificationFailed(const std::string& strMessage) {
    if (m_pMessageBox) m_pMessageBox->ShowMsgBox(strMessage);
}

void UIPCertificationLogic::SendZelIdCardCheckReq(const std::string& strRealName, const std::string& strIDCard) {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    // Without an initialised layer no reply would come to clear the flag, and each later pair
    // would be ignored. Flag and pair are set before SendMsg, so they are in place whenever the
    // answer comes.
    m_bChecking = layer->HasInit();
    m_strRealName = strRealName;
    m_strIDCard = strIDCard;

    const ZelIdCardCheckMsg message{
        .iVersionNum = AppInfo().iVersionNum,
        .strTavoId = DeviceInfo("tavoId"),
        .strRealName = strRealName,
        .strIdCard = strIDCard,
    };
    layer->SendMsg(AppInfo().szUrl, message, message.iMsgType);
    SdkReport::ReportCertRequest();
}

void UIPCertificationLogic::HandleZelIdCardCheckMsg(ByteView pMsg) {
    const IdCardCheckReply reply = IdCardCheckReply::Read(pMsg);
    Log::Info(fmt::format("UIPCertificationLogic.HandleZelIdCardCheckMsg iResult={}", reply.iResult));
    // It may answer a request from before a restart.
    if (!m_bChecking) return;

    if (reply.iResult == 0) {
        StoredIdentity::Store(m_strRealName, m_strIDCard);
        m_pCertification->HideCertification();
    }
    SdkReport::ReportCertResult(reply.iResult, reply.strReason);
    SdkReport::ResetCertSuperProperties();
    // The flag is still set here, and FailCheck relies on that: it does nothing once the flag is
    // clear.
    if (reply.iResult == 0)
        End();
    else
        FailCheck(reply.strReason);
}

void UIPCertificationLogic::FailCheck(const std::string& strMessage) {
    // Reads and clears the flag in one step, so a repeated failure neither reopens the form nor
    // shows another message. It has to be clear before the form reopens, or the next pair would be
    // dropped.
    if (!std::exchange(m_bChecking, false)) return;
    m_pCertification->Reopen();
    OnCertificationFailed(strMessage);
}

void UIPCertificationLogic::End() {
    m_bChecking = false;
    Destroy(Object());
    m_funcOnCertEnd();
}

}  // namespace vokri
