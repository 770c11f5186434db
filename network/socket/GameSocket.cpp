#include "network/socket/GameSocket.h"

#include <fmt/core.h>

#include <algorithm>

#include "network/socket/DataPackDefault.h"
#include "network/socket/MsgPacks.h"
#include "network/socket/SocketDispatcher.h"
#include "platform/base/OrderedMap.h"
#include "platform/scene/World.h"

namespace vokri {
using namespace engine;

namespace {

constexpr float kKeepAliveStep = 5;

struct KeepMsgInfo {
    float fSendTime = 0;
    float fCurTime = 0;
    Bytes byteMsg;
    int iMsgType = 0;
};

/// A registered socket. The pump shares it, so that a listener may close the very socket it is hearing.
struct Socket {
    SocketDispatcher dispatcher;
    bool registered = true;
};

using Listeners = std::vector<IGameSocketListener*>;
using ListenerList = std::shared_ptr<const Listeners>;

struct Registry {
    Ref<GameSocket> g_gameSocket;
    /// Replaced on every change, so that a hand-over keeps the list it began with at no cost.
    ListenerList g_listListener = std::make_shared<Listeners>();
    OrderedMap<std::string, std::shared_ptr<Socket>> g_dicSocket;
    OrderedMap<std::string, KeepMsgInfo> g_dicKeepMsgInfo;
    std::string g_strDefSocketKey;
    std::vector<std::shared_ptr<Socket>> pumpList;  ///< Kept from frame to frame, so that a frame allocates nothing.
};

Registry& State() {
    static Registry* const registry = new Registry;
    return *registry;
}

SocketDispatcher* Find(const std::string& key) {
    const std::shared_ptr<Socket>* socket = State().g_dicSocket.Find(key);
    return socket ? &(*socket)->dispatcher : nullptr;
}

std::unique_ptr<ILogicDataPack> HeadPackerFor(int sockType) {
    switch (sockType) {
        case GameSocket::kGameUdp: return std::make_unique<GameUdpMsgPack>();
        case GameSocket::kSMGame: return std::make_unique<SMGameMsgPack>();
        case GameSocket::kMail: return std::make_unique<MailMsgPack>();
        default: return std::make_unique<GameMsgPack>();
    }
}

void Retire(Socket& socket) {
    if (socket.dispatcher.IsConnect()) socket.dispatcher.Close();
    socket.registered = false;
}

void SendKeepAlives() {
    OrderedMap<std::string, KeepMsgInfo>& entries = State().g_dicKeepMsgInfo;
    for (const std::string& key : entries.Keys()) {
        KeepMsgInfo& entry = *entries.Find(key);
        entry.fCurTime += kKeepAliveStep;
        if (entry.fCurTime < entry.fSendTime) continue;
        entry.fCurTime = 0;
        // A message shorter than its head throws every time, which must not keep all sockets from being pumped.
        if (SocketDispatcher* socket = Find(key))
            Guarded([&] { socket->SendMsgByte(entry.byteMsg, entry.iMsgType); });
        else
            entries.Remove(key);
    }
}

/// Asks the listeners of that socket, newest first, until `offer` returns true. `snapshot` keeps the list that a
/// hand-over began with; it is passed from one to the next and only taken anew when the list has changed.
template <class Offer>
void HandOver(ListenerList& snapshot, const std::string& socketKey, const Offer& offer) {
    const ListenerList& current = State().g_listListener;
    if (snapshot != current) snapshot = current;
    for (auto next = snapshot->rbegin(); next != snapshot->rend(); ++next) {
        if (current != snapshot && std::ranges::count(*current, *next) == 0) continue;
        IGameSocketListener& listener = **next;
        const std::string accepted = listener.AcceptSocketKey();
        if ((accepted.empty() || accepted == socketKey) && offer(listener)) return;
    }
}

void HandOverStatus(ListenerList& listeners, const std::string& key, const SocketStatusInfo& status) {
    const auto* text = std::get_if<std::string>(&status.m_content);
    const SocketDetailInfo detail =
        text ? SocketDetailInfo(*text, 0, "", 0) : std::get<SocketDetailInfo>(status.m_content);
    HandOver(listeners, key, [&](IGameSocketListener& listener) {
        return listener.HandleNetStatus(detail.reqType, status.m_strMsgType, detail.errorContent, key,
                                        detail.iErroCode);
    });
}

void Pump(Socket& socket, ListenerList& listeners) {
    SocketDispatcher& dispatcher = socket.dispatcher;
    const std::string& key = dispatcher.GetDispatcherKey();
    // A status event queued after the last look for a message waits for the next frame, as messages that came before
    // it may not have been taken yet.
    uint64_t statusMark = 0;
    while (socket.registered) {
        statusMark = dispatcher.StatusMark();
        const std::optional<MessageQueue::View> message = dispatcher.TakeMsg();
        if (!message) break;
        HandOver(listeners, key, [&](IGameSocketListener& listener) {
            return listener.HandleNetMsg(message->type, message->payload, static_cast<int>(message->payload.size()),
                                         key);
        });
    }
    while (socket.registered) {
        const std::optional<SocketStatusInfo> status = dispatcher.GetSocketStatus(statusMark);
        if (!status) break;
        HandOverStatus(listeners, key, *status);
    }
}

}  // namespace

IGameSocketListener::~IGameSocketListener() {
    GameSocket::RemoveListener(this);
}

bool GameSocket::g_bHasInit = false;

void GameSocket::Init() {
    if (State().g_gameSocket) return;
    const Ref<SceneObject> object = SceneObject::Create("GameSocket");
    object->KeepAcrossScenes();
    State().g_gameSocket = object->AddComponent<GameSocket>();
    g_bHasInit = true;
}

void GameSocket::CleanAll() {
    Registry& registry = State();
    for (const auto& [key, socket] : registry.g_dicSocket) Retire(*socket);
    registry.g_dicSocket.Clear();
    registry.g_dicKeepMsgInfo.Clear();
    registry.g_listListener = std::make_shared<Listeners>();
}

void GameSocket::RegistListener(IGameSocketListener* listener) {
    if (!listener) return;
    Listeners listeners = *State().g_listListener;
    std::erase(listeners, listener);
    listeners.push_back(listener);
    State().g_listListener = std::make_shared<Listeners>(std::move(listeners));
}

void GameSocket::RemoveListener(IGameSocketListener* listener) {
    Listeners listeners = *State().g_listListener;
    if (std::erase(listeners, listener) > 0) State().g_listListener = std::make_shared<Listeners>(std::move(listeners));
}

void GameSocket::CreateSock(const std::string& strKey, int iSockType, float fSendKeepTime,
                            std::optional<Bytes> byteKeepMsg, int iKeepMsgType) {
    if (byteKeepMsg) State().g_dicKeepMsgInfo.Set(strKey, {fSendKeepTime, 0, std::move(*byteKeepMsg), iKeepMsgType});
    if (Find(strKey))
        return Log::Error("GameSocket:CreateSock error can not build more then one same socket:" + strKey);
    State().g_dicSocket.Add(
        strKey,
        std::shared_ptr<Socket>(new Socket{{strKey, std::make_unique<AesDecNo>(), std::make_unique<DataPackDefault>(),
                                            HeadPackerFor(iSockType), std::make_shared<GameGetIpType>()}}));
}

void GameSocket::CloseSocket(const std::string& strKey) {
    Registry& registry = State();
    const std::shared_ptr<Socket>* socket = registry.g_dicSocket.Find(strKey);
    if (!socket) return;
    Retire(**socket);
    registry.g_dicSocket.Remove(strKey);
    if (registry.g_strDefSocketKey == strKey) registry.g_strDefSocketKey.clear();
}

void GameSocket::SetDefaultSocketKey(std::string strKey) {
    State().g_strDefSocketKey = std::move(strKey);
}

void GameSocket::Connect(const std::string& strKey, const std::string& strIP, uint32_t iPort,
                         const std::string& strIntranetIP, uint32_t iIntranetPort) {
    Log::Info(fmt::format("GameSocket:Connect strKey={0}[{1},{2}] [{3},{4}]", strKey, strIP, iPort, strIntranetIP,
                          iIntranetPort));
    if (SocketDispatcher* socket = Find(strKey))
        socket->ChangeConnect(strIP, iPort, strIntranetIP, iIntranetPort);
    else
        Log::Error("GameSocket:Connect failed not create the socket:" + strKey);
}

void GameSocket::DisConnect(const std::string& strKey) {
    if (IsConnect(strKey)) Find(strKey)->Close();
}

bool GameSocket::IsConnect(const std::string& strKey) {
    const SocketDispatcher* socket = Find(strKey);
    return socket && socket->IsConnect();
}

void GameSocket::SendMsg(const std::string& strSocketKey, RecordView obj, int iType) {
    if (SocketDispatcher* socket = Find(strSocketKey)) socket->SendMsg(obj, iType);
}

void GameSocket::SendMsg(RecordView obj, int iType) {
    SendMsg(State().g_strDefSocketKey, obj, iType);
}

void GameSocket::SendMsgByte(const std::string& strSocketKey, MessageBytes byteMsg, int iType) {
    if (SocketDispatcher* socket = Find(strSocketKey)) socket->SendMsgByte(byteMsg, iType);
}

void GameSocket::SendMsgByte(MessageBytes byteMsg, int iType) {
    SendMsgByte(State().g_strDefSocketKey, byteMsg, iType);
}

void GameSocket::SetProxy(const std::string& strSocketKey, std::vector<std::string> lisProxyIp,
                          std::vector<uint32_t> lisProxyPort, std::string aimIp, int aimPort) {
    if (SocketDispatcher* socket = Find(strSocketKey))
        socket->SetProxyServerInfo(std::move(lisProxyIp), std::move(lisProxyPort), std::move(aimIp), aimPort);
}

void GameSocket::SetUseProxyFirst(const std::string& strSocketKey, bool bUseProxyFirst) {
    if (SocketDispatcher* socket = Find(strSocketKey)) socket->SetUseProxyFirst(bUseProxyFirst);
}

void GameSocket::ResetProxy(const std::string& strSocketKey) {
    if (SocketDispatcher* socket = Find(strSocketKey)) socket->RestProxy();
}

bool GameSocket::IsProxy(const std::string& strSocketKey) {
    const SocketDispatcher* socket = Find(strSocketKey);
    return socket && socket->IsProxy();
}

void GameSocket::OnFrame() {
    if (State().g_dicSocket.empty()) return;
    m_fSecondTimer += Time::Delta();
    if (m_fSecondTimer >= kKeepAliveStep) {
        m_fSecondTimer = 0;
        SendKeepAlives();
    }

    std::vector<std::shared_ptr<Socket>> sockets = std::move(State().pumpList);
    for (const auto& [key, socket] : State().g_dicSocket) sockets.push_back(socket);
    ListenerList listeners;
    for (const std::shared_ptr<Socket>& socket : sockets) Pump(*socket, listeners);
    sockets.clear();
    State().pumpList = std::move(sockets);
}

void GameSocket::OnDestroy() {
    if (State().g_gameSocket != this) return;
    CleanAll();
    State().g_gameSocket = nullptr;
}

}  // namespace vokri
