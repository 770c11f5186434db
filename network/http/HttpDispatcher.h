#pragma once

#include "network/codec/Codecs.h"
#include "network/codec/XConvert.h"
#include "platform/scene/Component.h"

namespace vokri {

class IGetIpType;
class QoHttpRequest;

/// Carries binary messages over HTTP: each is signed, turned into text and posted as the form field "v", through a
/// request queue that the component adds to its own object. Main thread only.
class HttpDispatcher final : public engine::Component {
public:
    /// Hears each send's reply, with the type of the request. With result 0, `data` is the reply's bytes; otherwise it
    /// is a failure text, and the result is `kIllegalData` or one of the request queue's.
    using OnHttpEvent = Delegate<void(int iResult, int iMsgType, const Bytes& data)>;

    /// The server answered 200, but with an empty body or one that is no message.
    static constexpr int kIllegalData = 801;

    static void Describe(engine::Type<HttpDispatcher>& type);

    /// `logicDataBale` and `getIpType` may be null.
    void Init(std::string strDispatcherKey, std::unique_ptr<IAesDec> aesDec,
              std::unique_ptr<IHttpDataPack> httpDataPack, std::unique_ptr<ILogicDataPack> logicDataBale,
              std::shared_ptr<IGetIpType> getIpType, OnHttpEvent funcOnHttpEvent);

    const std::string& GetDispatcherKey() const { return m_strDispatcherKey; }
    void SetOnHttpEventFunc(OnHttpEvent funcOnHttpEvent) { m_funcOnHttpEvent = std::move(funcOnHttpEvent); }
    /// Messages go to this URL without any "?v=" or "?" in it.
    void SetUrl(std::string strUrl) { m_strUrl = std::move(strUrl); }
    void SetUseDPlus(bool bUseDPlus);
    /// In seconds, held to 1 to 10. Does nothing before the component is created.
    void SetTimeOut(int iTimeOut);
    /// A reply of more bytes fails as `engine::HttpFailure::TooLarge` while it is still text, before more of that
    /// is kept.
    void SetMaxReplySize(size_t iBytes);
    /// Seconds that one send may take from start to end; 0, the default, sets no limit. See
    /// `QoHttpRequest::SetTotalTimeOut`.
    void SetTotalTimeOut(int iSeconds);

    /// The head packer and the signer write into `byteMsg`. Returns the length of the signed message, or 0 for one
    /// that the signer refuses, which is not sent and gets no callback.
    int SendMsgByte(MessageBytes byteMsg, int iType);
    /// Null, and a record without an image, are refused too. The arguments after the type are ignored.
    int SendMsg(RecordView obj, int iType, std::string_view = {}, int = 0, int = 0);

private:
    void OnCreate() override;

    void OnReply(int result, int type, const Bytes& data);

    bool m_bUseDPlus = true;
    std::optional<size_t> m_maxReplySize;
    int m_iTotalTimeout = 0;
    std::unique_ptr<IAesDec> m_aesDec;
    std::unique_ptr<IHttpDataPack> m_httpDataPack;
    std::unique_ptr<ILogicDataPack> m_logicDataPack;
    std::string m_strDispatcherKey;
    std::string m_strUrl;
    std::shared_ptr<IGetIpType> m_getIpType;
    Ref<QoHttpRequest> m_requests;
    OnHttpEvent m_funcOnHttpEvent;
};

}  // namespace vokri
