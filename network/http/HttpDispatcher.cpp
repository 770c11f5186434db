/*
 * Posts messages to one HTTP address and hands the replies to a callback. SendMsg turns a record
 * into bytes; SendMsgByte has the head written, the message encrypted or signed, and its text form
 * posted; OnReply undoes the last two steps. Init must come before the first send, and so must
 * OnCreate, which makes the component that carries the requests.
 */
#include "network/http/HttpDispatcher.h"

#include "network/http/QoHttpRequest.h"
#include "platform/base/Text.h"
#include "platform/scene/World.h"

namespace vokri {
using namespace engine;

void HttpDispatcher::Describe(Type<HttpDispatcher>& type) {
    type.Base<Component>()
        .Field("m_bUseDPlus", &HttpDispatcher::m_bUseDPlus)
        .Field("m_strUrl", &HttpDispatcher::m_strUrl);
}

void HttpDispatcher::OnCreate() {
    m_requests = AddComponent<QoHttpRequest>();
    // Values set before this point were only stored, as there was no component to take them.
    // Without a stored reply limit, the component keeps its own.
    m_requests->SetUseDplus(m_bUseDPlus);
    if (m_maxReplySize) SetMaxReplySize(*m_maxReplySize);
    SetTotalTimeOut(m_iTotalTimeout);
}

void HttpDispatcher::Init(std::string strDispatcherKey, std::unique_ptr<IAesDec> aesDec,
                          std::unique_ptr<IHttpDataPack> httpDataPack, std::unique_ptr<ILogicDataPack> logicDataBale,
                          std::shared_ptr<IGetIpType> getIpType, OnHttpEvent funcOnHttpEvent) {
    m_strDispatcherKey = std::move(strDispatcherKey);
    m_aesDec = std::move(aesDec);
    m_httpDataPack = std::move(httpDataPack);
    m_logicDataPack = std::move(logicDataBale);
    m_getIpType = std::move(getIpType);
    m_funcOnHttpEvent = std::move(funcOnHttpEvent);
}

void HttpDispatcher::SetUseDPlus(bool bUseDPlus) {
    m_bUseDPlus = bUseDPlus;
    if (m_requests) m_requests->SetUseDplus(bUseDPlus);
}

void HttpDispatcher::SetMaxReplySize(size_t iBytes) {
    m_maxReplySize = iBytes;
    // Two digits a byte.
    if (m_requests) m_requests->SetMaxReplySize(2 * iBytes);
}

void HttpDispatcher::SetTotalTimeOut(int iSeconds) {
    m_iTotalTimeout = iSeconds;
    if (m_requests) m_requests->SetTotalTimeOut(iSeconds);
}

void HttpDispatcher::SetTimeOut(int iTimeOut) {
    // Unlike the total limit, this value is not stored, so it takes effect only once OnCreate has
    // run.
    if (m_requests) m_requests->SetTimeOut(iTimeOut);
}

int HttpDispatcher::SendMsgByte(MessageBytes byteMsg, int iType) {
    if (!m_aesDec || !m_httpDataPack) throw NullReferenceError("HttpDispatcher.SendMsgByte before Init");
    // The head goes in first so that the encryption or signature covers it. Both steps may write
    // into the caller's bytes.
    if (m_logicDataPack) m_logicDataPack->Pack(byteMsg, iType);
    const std::optional<Bytes> message = m_aesDec->Encrypt(byteMsg);
    if (!message) return 0;

    // "?v=" must be removed before "?", or "v=" would be left at the end of the address.
    m_requests->Post(Replace(Replace(m_strUrl, "?v=", ""), "?", ""), {{"v", m_httpDataPack->Pack(*message)}},
                     [self = Ref(this), iType](int result, const Bytes& data) {
                         // The reply may come after this component is gone; the reference then
                         // tests false and the reply is dropped.
                         if (self) self->OnReply(result, iType, data);
                     });
    return static_cast<int>(message->size());
}

int HttpDispatcher::SendMsg(RecordView obj, int iType, std::string_view, int, int) {
    if (!obj) return 0;
    // Ready bytes are copied here too, so the steps that follow write into the copy.
    if (std::optional<Bytes> image = XConvert::ToByte(obj)) return SendMsgByte(*image, iType);
    Log::Info("byteMsg is null");
    return 0;
}

void HttpDispatcher::OnReply(int result, int type, const Bytes& data) {
    if (!m_funcOnHttpEvent) return;
    // A failed request passes its data on as received, without decoding.
    if (result != 0) return m_funcOnHttpEvent(result, type, data);

    // A captive portal or a gateway answers 200 with a page of its own.
    const std::string_view text = Trim(AsText(data));
    if (text.empty() || !m_httpDataPack->IsPacked(text))
        return m_funcOnHttpEvent(kIllegalData, type, ToBytes("非法数据"));
    m_funcOnHttpEvent(0, type, m_aesDec->Decrypt(m_httpDataPack->unPack(text)));
}

}  // namespace vokri
