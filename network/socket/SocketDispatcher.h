#pragma once

#include <atomic>

#include "network/codec/Codecs.h"
#include "network/codec/XConvert.h"
#include "network/socket/GetIpType.h"
#include "network/socket/HttpProxy.h"
#include "network/socket/MessageQueue.h"
#include "network/socket/SocketStatusInfo.h"
#include "platform/base/Event.h"

namespace vokri {

/// Marks a transport of the library.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;
};

/// One TCP connection to a game server, made directly or through an HTTP CONNECT proxy.
///
/// One thread calls everything here, and connecting and sending block it. Each connection has a thread of its own that
/// only receives; it fills the two queues that `GetMsg` and `GetSocketStatus` empty. That thread has ended before the
/// next connection starts, so an old connection can never touch a new one. While the messages not yet taken hold
/// `MessageQueue::kByteLimit` bytes, that thread reads nothing, so a game that holds them back never runs out of
/// memory.
class SocketDispatcher final : public IDispatcher {
public:
    // What a send gives in place of a byte count.
    static constexpr int kNotSent = -1;  ///< Not connected, or nothing to send.
    static constexpr int kBroken = -3;   ///< The send failed and the connection is lost.

    /// In milliseconds.
    struct Timeouts {
        int connect = 5000;  ///< For each candidate.
        int tunnel = 15000;  ///< For a proxy's silence while it connects onwards.
        int send = 15000;    ///< For a peer that takes no more bytes.
    };

    SocketDispatcher(std::string strKey, std::unique_ptr<IAesDec> aesDec, std::unique_ptr<IDataPack> dataPack,
                     std::unique_ptr<ILogicDataPack> logicDataBale, std::shared_ptr<IGetIpType> getIpType);
    ~SocketDispatcher() override;

    const std::string& GetDispatcherKey() const { return m_strKey; }

    /// The connect request: drops the present connection and tries the address and each proxy until one connects. The
    /// outcome is a status event. Tunnels lead to the intranet address, or without one to the previous attempt's.
    /// Messages not yet taken stay.
    void ChangeConnect(std::string strHost, uint32_t iPort, std::string strIntranetHost, uint32_t iIntranetPort);
    /// One direct attempt, unless already connected. Only success gives a status event.
    bool Connect(std::string strHost, uint32_t iPort, const Delegate<void()>& unusedCallback = {});
    bool IsConnect() const;
    /// Gives no status event.
    void Close();

    // A socket has no URL.
    void ChangeConnect(const std::string& /*strUrl*/, const std::string& /*strBakURL*/) {}
    bool Connect(const std::string& /*strUrl*/, const std::string& /*strBakUrl*/) { return false; }

    /// Lists of unequal length are refused with an error in the log. An empty `aimIp` means the current address.
    void SetProxyServerInfo(std::vector<std::string> lisProxyIp, std::vector<uint32_t> lisProxyPort, std::string aimIp,
                            int aimPort);
    void SetUseProxyFirst(bool bUseProxyFirst) { m_bUseProxyFirst = bUseProxyFirst; }
    /// Whether a proxy has been tried since the last reset, even if the connection ended up direct.
    bool IsProxy() const { return m_bEnabledProxy; }
    void RestProxy();

    /// Writes the head into `byteMsg` and sends it. A message shorter than the head throws `FormatError`.
    int SendMsgByte(MessageBytes byteMsg, int iType);
    /// The arguments after the type are ignored.
    int SendMsg(RecordView obj, int iType, std::string_view = {}, int = 0, int = 0);
    /// Sends the images of all the records as one message.
    int SendMsg(const std::vector<RecordView>& objs, int iType, std::string_view = {}, int = 0, int = 0);

    /// The oldest message that the gate lets through.
    std::optional<Decompression> GetMsg() { return m_queMsg.Take(); }
    /// The same without a copy: the view is valid until the next message is taken.
    std::optional<MessageQueue::View> TakeMsg() { return m_queMsg.TakeInPlace(); }

    /// The oldest status event, if it was queued before `StatusMark` returned `before`. So a caller that reads the mark
    /// before it looks for a message, and finds none, can hand the events over after every message that came before
    /// them.
    std::optional<SocketStatusInfo> GetSocketStatus(uint64_t before = UINT64_MAX);
    /// How many status events have been queued so far.
    uint64_t StatusMark() const { return m_statusCount.load(std::memory_order_acquire); }

    // The gate holds back every message, those of some types, or none.
    void LockMsg() { m_queMsg.SetGate(true, {}); }
    void LockMsgType(std::vector<int> msgTypes) { m_queMsg.SetGate(false, std::move(msgTypes)); }
    void UnlockMsg() { m_queMsg.SetGate(false, {}); }

    Timeouts timeouts;
    /// Chooses, from so many proxies, the index of the one to begin with. Random unless it is replaced.
    Delegate<int(int count)> pickFirstProxy;

private:
    struct Link;
    /// How the failure of a send is reported.
    struct SendKind {
        const char* logText;
        int code;
    };

    bool ConnectThroughProxies();
    bool Attempt(std::string host, uint32_t port, std::unique_ptr<IProxy> proxy);
    void OpenLink(std::unique_ptr<IProxy> proxy);
    void SetTunnelTarget(std::string aimIp, int aimPort);
    int Send(MessageBytes message, int type, SendKind kind);

    // On the receiving thread.
    void Receive(Link& link);
    /// Passes the messages read so far on, and waits while the queue is full.
    void HandOff(Link& link);
    bool AwaitTunnel(Link& link);
    void Deliver(Link& link, ByteView received);

    // On either thread.
    void Break(Link& link, int code, std::string_view reason);
    void End(Link& link, int code, std::string text);
    void Report(SocketStatusInfo status);

    const std::string m_strKey;
    std::unique_ptr<IAesDec> m_aesDec;
    std::unique_ptr<IDataPack> m_data;
    std::unique_ptr<ILogicDataPack> m_logicData;
    const std::shared_ptr<IGetIpType> m_getIpType;

    std::unique_ptr<Link> m_link;
    bool m_bConnect = false;  ///< Outlasts a broken connection, until the next request or `Close`.
    std::atomic<bool> m_bAlreadyClose = false;
    // Of the latest attempt, after mapping.
    std::string m_strIp;
    uint32_t m_iPort = 0;

    std::vector<std::string> m_lisProxyIp;
    std::vector<uint32_t> m_lisProxyPort;
    std::string m_proxyAimIp;
    int m_iProxyAimPort = 0;
    std::string m_strCurProxyIp;
    uint32_t m_iCurProxyPort = 0;
    bool m_bEnabledProxy = false;
    bool m_bUseProxyFirst = false;

    MessageQueue m_queMsg;
    std::mutex m_statusMutex;
    std::deque<SocketStatusInfo> m_queSocketExp;
    uint64_t m_statusTaken = 0;  ///< Taken or dropped, and so the number of the oldest one queued.
    std::atomic<uint64_t> m_statusCount = 0;
};

}  // namespace vokri
