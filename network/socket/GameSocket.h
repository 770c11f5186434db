#pragma once

#include "network/codec/Codecs.h"
#include "network/codec/XConvert.h"
#include "platform/scene/Component.h"

namespace vokri {

/// Hears the game sockets, on the main thread. A handler that returns true consumes what it was handed. Handlers may
/// call anything in `GameSocket`. Destroying a listener unregisters it.
class IGameSocketListener {
public:
    virtual ~IGameSocketListener();

    /// `pMsg` begins with the logic head and is valid during the call.
    virtual bool HandleNetMsg(int iMsgType, ByteView pMsg, int iLen, const std::string& strSocketKey) = 0;
    /// `strStatusType` is one of the kinds in `SocketStatusInfo`.
    virtual bool HandleNetStatus(int iMsgType, const std::string& strStatusType, const std::string& strInfo,
                                 const std::string& strSocketKey, int iErroCode) = 0;
    /// The one socket to hear, or empty for all.
    virtual std::string AcceptSocketKey() const = 0;
    /// For the game logic's own use: listeners are asked from the last registered to the first.
    virtual int GetSocketListenerPriority() const = 0;
};

/// The game logic's named TCP connections. The component sends their keep-alives, and hands their messages and then
/// their status events to the listeners, once a frame.
///
/// Main thread only. Naming a socket that does not exist does nothing, unless the operation says otherwise.
class GameSocket final : public engine::Component {
public:
    /// The kinds of socket, which differ in their logic head. Any other number means `kGame`.
    enum SockType { kGame = 0, kGameUdp = 1, kSMGame = 2, kMail = 3 };

    /// Creates the lasting object that carries the component, unless there is one.
    static void Init();
    /// Closes every socket and forgets all sockets, keep-alives and listeners. The default name stays.
    static void CleanAll();

    /// A listener that is registered again moves to the end, and so is asked first.
    static void RegistListener(IGameSocketListener* listener);
    static void RemoveListener(IGameSocketListener* listener);

    /// With `byteKeepMsg`, that message is sent every `fSendKeepTime` seconds, rounded up to a multiple of 5.
    /// A name that is taken logs an error and only has its keep-alive replaced.
    static void CreateSock(const std::string& strKey, int iSockType, float fSendKeepTime,
                           std::optional<Bytes> byteKeepMsg, int iKeepMsgType);
    /// Disconnects the socket and forgets it.
    static void CloseSocket(const std::string& strKey);
    static void SetDefaultSocketKey(std::string strKey);

    /// Blocks while the address and the proxies are tried; listeners hear the outcome. An unknown name logs an error.
    static void Connect(const std::string& strKey, const std::string& strIP, uint32_t iPort,
                        const std::string& strIntranetIP, uint32_t iIntranetPort);
    static void DisConnect(const std::string& strKey);
    static bool IsConnect(const std::string& strKey);

    // Without a name, these use the default socket. A failure shows only as a status event.
    static void SendMsg(const std::string& strSocketKey, RecordView obj, int iType);
    static void SendMsg(RecordView obj, int iType);
    /// The head is written into `byteMsg` itself.
    static void SendMsgByte(const std::string& strSocketKey, MessageBytes byteMsg, int iType);
    static void SendMsgByte(MessageBytes byteMsg, int iType);

    static void SetProxy(const std::string& strSocketKey, std::vector<std::string> lisProxyIp,
                         std::vector<uint32_t> lisProxyPort, std::string aimIp, int aimPort);
    static void SetUseProxyFirst(const std::string& strSocketKey, bool bUseProxyFirst);
    static void ResetProxy(const std::string& strSocketKey);
    static bool IsProxy(const std::string& strSocketKey);

    /// Set for good by the first `Init`.
    static bool g_bHasInit;

private:
    void OnFrame() override;
    void OnDestroy() override;

    float m_fSecondTimer = 0;
};

}  // namespace vokri
