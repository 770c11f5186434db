#include "startup/lobby/TQHttpLogicLayer.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/config/MyPlayerPrefs.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/util/CTools.h"
#include "network/http/HTTPDPlus.h"
#include "network/http/HttpCodecs.h"
#include "network/http/HttpDispatcher.h"
#include "network/http/QoHttpRequest.h"
#include "platform/base/Number.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/io/Http.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/TQHttpTrack.h"

namespace vokri {

using namespace engine;

namespace {

/// The resource query's answer is one URL.
constexpr size_t kLongestContent = 4096;

Ref<TQHttpLogicLayer> g_TQHttpLogicLayer;
bool g_bHasDestroy = false;

/// Older apps, and those still on the engine release that it was built with, need the older generation of content.
int ContentGeneration(int appVersion) {
    const bool current = appVersion >= 577 && Application::kEngineVersion != Settings::Get("legacy_engine_version");
    return current ? 617 : 570;
}

std::string SaltedMd5(std::string_view text, std::string_view saltSetting) {
    return CTools::Md5Hash(std::string(text) + Settings::Require(saltSetting));
}

/// However its server spaces the bytes.
int ExchangeTimeLimit() {
    return static_cast<int>(Settings::GetLimits().exchangeTimeoutSeconds);  // held to a day
}

}  // namespace

Ref<TQHttpLogicLayer> TQHttpLogicLayer::GetInstance() {
    if (!g_TQHttpLogicLayer && !g_bHasDestroy) {
        const Ref<SceneObject> keeper = SceneObject::Create(std::string(TAG));
        keeper->KeepAcrossScenes();
        g_TQHttpLogicLayer = keeper->AddComponent<TQHttpLogicLayer>();
    }
    return g_TQHttpLogicLayer;
}

void TQHttpLogicLayer::OnCreate() {
    g_bHasDestroy = false;
    MyPlayerPrefs::AppInfoHook() = [self = Ref(this)]() -> MyPlayerPrefs::AppInfo {
        if (!self) return {};
        return {self->m_AppInfo.bCloud, self->m_AppInfo.strCloudConfig, self->m_AppInfo.iVersionNum};
    };

    m_AppInfo.strVersionName = PlatformAPI::GetSelfAppVersionName();
    m_AppInfo.iVersionNum = PlatformAPI::GetSelfAppVersionNum();
    m_AppInfo.iVersionCode = PlatformAPI::GetSelfAppVersionCode();
    m_AppInfo.szSelfPackageName = PlatformAPI::GetSelfPackageName();
    m_AppInfo.iResVersionNum = ContentGeneration(m_AppInfo.iVersionNum);
    m_AppInfo.iCodeVersion = 50;
    m_AppInfo.strResName = "maingame";
    ULog::Log(ULog::_DEBUG, "TQHttpLogicLayer.OnCreate => strResName: " + m_AppInfo.strResName);
}

void TQHttpLogicLayer::OnDestroy() {
    g_bHasDestroy = true;
    ULog::Log(ULog::_DEBUG, "TQHttpLogicLayer.OnDestroy => g_bHasDestroy: True", "00FF00");
}

void TQHttpLogicLayer::Init() {
    if (m_bHasInit) return;
    AppConfig::ReadAgentInfo(m_AppInfo);
    AppConfig::ReadNetUrl(m_AppInfo);
    AppConfig::ReadCopyright(m_AppInfo);
    AppConfig::ReadCloudConf(m_AppInfo);

    HTTPDPlus::GetInstance()->SetGetIpType(std::make_shared<GetIpTypeDefult>());
    m_httpDispatcher = AddComponent<HttpDispatcher>();
    m_httpDispatcher->Init("lobby_http", std::make_unique<HttpAesDecDefault>(m_AppInfo.iGameID),
                           std::make_unique<HttpDataPackDefault>(), nullptr, std::make_shared<GetIpTypeDefult>(),
                           [self = Ref(this)](int result, int type, const Bytes& data) {
                               if (self) self->OnHttpRespond(result, type, data);
                           });
    m_httpDispatcher->SetUseDPlus(m_AppInfo.HttpUseDplus());
    // Room for a reply just too long to be taken, so that it arrives, says how long it is and fails in the same way.
    m_httpDispatcher->SetMaxReplySize(2 * kLongestReply);
    m_qoHttpRequest = AddComponent<QoHttpRequest>();
    m_qoHttpRequest->SetUseDplus(m_AppInfo.HttpUseDplus());
    m_qoHttpRequest->SetMaxReplySize(kLongestContent);

    m_bHasInit = true;
    ULog::Log(ULog::_DEBUG, "TQHttpLogicLayer.Init ok bUseDplus=" + ToText(m_AppInfo.HttpUseDplus()));
}

void TQHttpLogicLayer::RegistListener(ITQHttpListener* listener) {
    RemoveListener(listener);
    m_listTQHttpListener.push_back(listener);
    std::ranges::stable_sort(m_listTQHttpListener, {}, &ITQHttpListener::GetHttpListenerPriority);
}

void TQHttpLogicLayer::RemoveListener(ITQHttpListener* listener) {
    std::erase(m_listTQHttpListener, listener);
}

void TQHttpLogicLayer::CleanAll() {
    if (g_TQHttpLogicLayer) g_TQHttpLogicLayer->RemoveAllListener();
}

void TQHttpLogicLayer::SendMsg(std::string strUrl, RecordView obj, int iType) {
    SendMsgInner(std::move(strUrl), obj, {}, iType);
}

void TQHttpLogicLayer::SendMsgByte(std::string strUrl, Bytes byteMsg, int iType) {
    SendMsgInner(std::move(strUrl), nullptr, std::move(byteMsg), iType);
}

void TQHttpLogicLayer::SendMsgInner(std::string strUrl, RecordView obj, Bytes byteMsg, int iType) {
    if (!m_bHasInit) return;
    m_httpDispatcher->SetTotalTimeOut(ExchangeTimeLimit());
    m_httpDispatcher->SetUrl(std::move(strUrl));
    if (obj)
        m_httpDispatcher->SendMsg(obj, iType);
    else
        m_httpDispatcher->SendMsgByte(byteMsg, iType);
}

void TQHttpLogicLayer::GetContant(std::string strUrl, Delegate<void(int, const std::string&)> func) {
    if (!m_bHasInit) return;
    m_qoHttpRequest->SetTotalTimeOut(ExchangeTimeLimit());
    m_qoHttpRequest->Get(std::move(strUrl), [func](int result, const Bytes& data) { func(result, DecodeUtf8(data)); });
}

void TQHttpLogicLayer::OnHttpRespond(int iResult, int iMsgType, ByteView msg) {
    if (iResult == 0)
        HandleHttpMsg(iMsgType, msg);
    else
        HandleHttpStatus(iMsgType, iResult, msg.size() >= 4 ? DecodeUtf8(msg) : "");
}

void TQHttpLogicLayer::HandleHttpMsg(int iMsgType, ByteView pMsg) {
    const auto buffer = std::ranges::find_if(m_byteBuffs, [&](const Bytes& b) { return b.size() >= pMsg.size(); });
    if (buffer == m_byteBuffs.end()) {
        ULog::Log(ULog::_ERROR, fmt::format("TQHttpLogicLayer::HandleHttpMsg too iLen ={}", pMsg.size()));
        // The screens wait for an answer to this message, so they hear that it failed.
        const std::string code = ToText(static_cast<int>(HttpFailure::TooLarge));
        return Offer([&](ITQHttpListener& listener) { return listener.HandleHttpError(iMsgType, code); });
    }

    std::fill(std::ranges::copy(pMsg, buffer->begin()).out, buffer->end(), 0);
    const int length = static_cast<int>(pMsg.size());
    Offer([&](ITQHttpListener& listener) { return listener.HandleHttpMsg(iMsgType, *buffer, length); });
}

void TQHttpLogicLayer::HandleHttpStatus(int iMsgType, int iErrorCode, std::string_view strError) {
    ULog::Log(ULog::_ERROR,
              fmt::format("HandleHttpStatus:iMsgType={},iErrorCode={};  strError ={}", iMsgType, iErrorCode, strError));
    Offer([&](ITQHttpListener& listener) { return listener.HandleHttpError(iMsgType, ToText(iErrorCode)); });
}

template <class Handle>
void TQHttpLogicLayer::Offer(Handle handle) {
    // By index, as a handler may register listeners or remove them all.
    for (size_t i = 0; i < m_listTQHttpListener.size(); ++i)
        if (handle(*m_listTQHttpListener[i])) return;
}

std::string TQHttpLogicLayer::MsgMD5Aec(std::string_view strSrc) {
    return SaltedMd5(strSrc, "short_salt");
}

std::string TQHttpLogicLayer::MsgMD5Aec2(std::string_view strSrc) {
    return SaltedMd5(strSrc, "long_salt");
}

void TQHttpLogicLayer::SendNewPlayerTrackMsg(int iType, int iValue, int iUserID, std::string_view strLog, int) {
    TQHttpTrack::SendNewPlayerTrackMsgQRNT(iType, iValue, iUserID, strLog, 1);
}

void TQHttpLogicLayer::SendNewPlayerTrackMsg(int iUserID, int iType, std::string_view szLog) {
    TQHttpTrack::SendNewPlayerTrackMsgZel(iUserID, iType, szLog);
}

}  // namespace vokri
