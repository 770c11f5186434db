#pragma once

#include "network/codec/XConvert.h"
#include "platform/scene/Component.h"
#include "startup/lobby/HttpAppInfo.h"

namespace vokri {

class HttpDispatcher;
class QoHttpRequest;

/// Hears the lobby's replies. It must be removed from the layer before it goes.
/// A handler that answers true consumes the reply; the listeners after it do not hear of it.
class ITQHttpListener {
public:
    /// `strError` is the failure's code, in decimal.
    virtual bool HandleHttpError(int iMsgType, const std::string& strError) = 0;
    /// The reply is the first `iLen` bytes of `pMsg`, and zeros follow up to at least 1024. Valid during the call.
    virtual bool HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) = 0;
    /// Lower values hear first.
    virtual int GetHttpListenerPriority() const = 0;

protected:
    ~ITQHttpListener() = default;

    /// A shorter reply would read as 0, a success, from the zeros after it. Treat it as a network error.
    static bool HoldsResult(int iLen) { return iLen >= static_cast<int>(sizeof(int32_t)); }
};

/// The process-wide front of the lobby server. It holds the app's configuration, sends signed messages, and offers
/// each reply to its listeners. Main thread only.
class TQHttpLogicLayer : public engine::Component {
public:
    static constexpr std::string_view TAG = "TQHttpLogicLayer";
    /// Of the lobby's replies, in bytes.
    static constexpr size_t kLongestReply = 10'240;

    HttpAppInfo m_AppInfo;

    /// Creates the lasting object on first use. Tests false once that has been destroyed, as during shutdown.
    static Ref<TQHttpLogicLayer> GetInstance();

    /// Reads the configuration files and opens the channel, once. Until then every send is dropped.
    void Init();
    bool HasInit() const { return m_bHasInit; }

    /// Registering again moves the listener to its current priority. Equal priorities hear in the order registered.
    void RegistListener(ITQHttpListener* listener);
    void RemoveListener(ITQHttpListener* listener);
    void RemoveAllListener() { m_listTQHttpListener.clear(); }
    /// Removes all listeners, without creating the layer.
    static void CleanAll();

    /// The record or the bytes begin with the message's type.
    void SendMsg(std::string strUrl, RecordView obj, int iType);
    void SendMsgByte(std::string strUrl, Bytes byteMsg, int iType);
    /// The record if there is one, else the bytes.
    void SendMsgInner(std::string strUrl, RecordView obj, Bytes byteMsg, int iType);
    /// A plain GET, of a few KiB at most: the resource query's answer is one URL. With a result other than 0 the text
    /// describes the failure.
    void GetContant(std::string strUrl, Delegate<void(int iResult, const std::string& strText)> func);

    /// The dispatcher's callback. A reply too long for the largest buffer is that message's failure, with the code of
    /// `engine::HttpFailure::TooLarge`, as a reply too long for the request queue is.
    void OnHttpRespond(int iResult, int iMsgType, ByteView msg);

    // For the game logic's own requests: the MD5 of the text and the setting "short_salt" or "long_salt".
    static std::string MsgMD5Aec(std::string_view strSrc);
    static std::string MsgMD5Aec2(std::string_view strSrc);

    /// The sibling game's tracking. Each step is sent once, whatever the limit.
    static void SendNewPlayerTrackMsg(int iType, int iValue, int iUserID, std::string_view strLog, int iSendLimit);
    /// The main game's tracking.
    void SendNewPlayerTrackMsg(int iUserID, int iType, std::string_view szLog);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleHttpMsg(int iMsgType, ByteView pMsg);
    void HandleHttpStatus(int iMsgType, int iErrorCode, std::string_view strError);
    template <class Handle>
    void Offer(Handle handle);

    bool m_bHasInit = false;
    Ref<HttpDispatcher> m_httpDispatcher;
    Ref<QoHttpRequest> m_qoHttpRequest;
    std::vector<ITQHttpListener*> m_listTQHttpListener;
    /// Each reply goes into the smallest that holds it.
    std::array<Bytes, 4> m_byteBuffs{Bytes(1024), Bytes(2048), Bytes(4096), Bytes(kLongestReply)};
};

/// The layer's `m_AppInfo`. Throws during shutdown, once the layer is gone.
inline HttpAppInfo& AppInfo() {
    return TQHttpLogicLayer::GetInstance()->m_AppInfo;
}

}  // namespace vokri
