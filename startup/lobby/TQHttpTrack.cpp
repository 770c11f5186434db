#include "startup/lobby/TQHttpTrack.h"

#include <fmt/core.h>

#include "core/config/MyPlayerPrefs.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri::TQHttpTrack {

using namespace engine;
using enum ZelTrackType;
using enum QRNTTrackType;

namespace {

constexpr size_t kZelLogLength = 128;
constexpr size_t kShortestQrntLog = 59;

void Track(ZelTrackType step, QRNTTrackType siblingStep, QRNTTrackValue siblingValue = {}) {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    if (!layer) return;
    if (layer->m_AppInfo.iGameType == HttpAppInfo::GAME_QRNT)
        SendNewPlayerTrackMsgQRNT(static_cast<int>(siblingStep), static_cast<int>(siblingValue), 0, "", 1);
    else
        SendNewPlayerTrackMsgZel(0, static_cast<int>(step), "");
}

/// Marks the step as sent, and says whether it had not been.
bool ClaimQrntStep(int type, int value, int userId, int limit) {
    const std::string key =
        fmt::format("app_track_type_{}_{}{}", type, value, userId != 0 ? fmt::format("_{}", userId) : "");
    if (MyPlayerPrefs::GetInt(key) >= limit) return false;
    MyPlayerPrefs::SetInt(key, ToInt(limit + 1.0));
    return true;
}

}  // namespace

int m_iUserID = 0;

void OnAppLaunch() {
    Track(ZEL_APP_LAUNCH, QRNT_APP_LAUNCH, QRNTTrackValue::QRNT_TRACK_NEW_PLAYER);
}

void OnCheckResEnd() {
    Track(ZEL_CHECK_RES_END, QRNT_CHECK_RES_END);
}

void OnBeginDownRes() {
    Track(ZEL_BEGIN_DOWNLOAD_RES, QRNT_BEGIN_DOWNLOAD_RES);
}

void OnDownResEnd() {
    Track(ZEL_DOWNLOAD_RES_OVER, QRNT_DOWNLOAD_RES_OVER);
}

void SendNewPlayerTrackMsgZel(int iUserID, int iType, std::string_view szLog) {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    if (!layer) return;
    if (iUserID > 0) m_iUserID = iUserID;
    const std::string key = fmt::format("new_player_track_type_{}", m_iUserID);
    if (MyPlayerPrefs::GetInt(key) >= iType) return;
    if (const size_t length = Utf16Length(szLog); length > kZelLogLength)
        return ULog::Log(ULog::_ERROR, fmt::format("SendNewPlayerTrackMsg error szLog.Length = {}", length));
    ULog::Log(ULog::_DEBUG, fmt::format("SendNewPlayerTrackMsg iUserID={} iType={}", m_iUserID, iType));

    const HttpAppInfo& app = layer->m_AppInfo;
    const NewPlayerTrackMsg message{{.iSelfLen = XConvert::GetObjectSize<NewPlayerTrackMsg>(),
                                     .szOAID = PlatformAPI::GetOsName(),  // what the lobby expects there
                                     .iUserID = m_iUserID,
                                     .szMac = PlatformAPI::GetMacAddress(),
                                     .szNetInfo = PlatformAPI::GetNetMode(),
                                     .szPhoneInfo = PlatformAPI::GetOsTypeName(),
                                     .iVersionNum = app.iVersionNum,
                                     .iAgentID = app.iAgentID,
                                     .iType = iType,
                                     .iLogLen = kZelLogLength},
                                    std::string(szLog)};
    layer->SendMsg(app.szUrl, message, message.iMsgType);
    MyPlayerPrefs::SetInt(key, iType);
    MyPlayerPrefs::Save();
}

void SendNewPlayerTrackMsgQRNT(int iType, int iValue, int iUserID, std::string_view strLog, int iSendLimit) {
    if (iSendLimit > 0 && !ClaimQrntStep(iType, iValue, iUserID, iSendLimit)) return;
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    if (!layer) return;

    Bytes log = ToBytes(strLog);
    if (!log.empty()) log.resize((std::max(log.size(), kShortestQrntLog) + 3) / 4 * 4);

    const HttpAppInfo& app = layer->m_AppInfo;
    const QRNTV3NewPlayerTrackMsg message{.iUserID = iUserID,
                                          .szMac = PlatformAPI::GetMacAddress(),
                                          .szNetInfo = PlatformAPI::GetNetStatusName(),
                                          .szPhoneInfo = Application::Get().system.deviceName,
                                          .iVersionNum = app.iVersionNum,
                                          .iAgentID = app.iAgentID,
                                          .iType = iType,
                                          .iValue = iValue,
                                          .iLogLen = static_cast<int32_t>(log.size())};
    Bytes bytes = XConvert::ToByte(message).value();
    bytes.insert(bytes.end(), log.begin(), log.end());
    layer->SendMsgByte(app.szUrl, std::move(bytes), message.iMsgType);
}

}  // namespace vokri::TQHttpTrack
