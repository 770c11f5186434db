#include "network/socket/SocketDispatcher.h"

#include <fmt/core.h>

#include <array>
#include <thread>
#include <utility>

#include "platform/base/CacheLine.h"
#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Random.h"

namespace vokri {
using namespace engine;

namespace {

constexpr size_t kReadSize = 4096;
/// While more keeps coming, the messages of several reads cross to the taker together, up to this many bytes.
constexpr size_t kBatchSize = 32 * 1024;
constexpr size_t kMaxProxyAnswer = 16 * 1024;

std::string Endpoint(std::string_view host, uint32_t port) {
    return fmt::format("{}:{}", host, port);
}

/// A socket error in the numbering that the game logic knows, or `otherwise` for any other failure.
int CodeOf(const std::exception& failure, int otherwise) {
    constexpr int kAborted = 10053;
    constexpr std::pair<std::errc, int> kCodes[] = {
        {std::errc::network_down, 10050},    {std::errc::network_unreachable, 10051},
        {std::errc::network_reset, 10052},   {std::errc::connection_reset, 10054},
        {std::errc::broken_pipe, 10054},     {std::errc::timed_out, 10060},
        {std::errc::host_unreachable, 10065}};

    const auto* error = dynamic_cast<const SocketError*>(&failure);
    if (!error) return otherwise;
    for (const auto& [condition, code] : kCodes)
        if (error->code() == condition) return code;
    return kAborted;
}

/// The length of an HTTP head with its closing blank line, or 0 while that is still to come.
size_t HeadLength(std::string_view text) {
    for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) {
        const std::string_view head = text.substr(0, end + 1);
        if (head.ends_with("\n\r\n") || head.ends_with("\n\n")) return head.size();
    }
    return 0;
}

}  // namespace

/// One established connection and the thread that reads it. The receiving thread writes here for every message, so
/// no other object shares a cache line with it.
struct alignas(engine::kCacheLine) SocketDispatcher::Link {
    MessageQueue& messages;
    TcpSocket socket;
    std::unique_ptr<IProxy> proxy;  ///< Null for a direct connection.
    std::string proxyEndpoint;
    int tunnelTimeout = 0;

    /// Whoever clears this ends the connection, and is the only one who may report that.
    std::atomic<bool> open = true;
    std::array<uint8_t, kReadSize> buffer;
    // Reused for every message and every read.
    Bytes payload;
    std::array<ByteView, 64> payloads;
    MessageQueue::Batch batch;
    std::thread receiver;

    ~Link() {
        open = false;
        messages.Wake();
        socket.Shutdown();
        if (receiver.joinable()) receiver.join();
    }
};

SocketDispatcher::SocketDispatcher(std::string strKey, std::unique_ptr<IAesDec> aesDec,
                                   std::unique_ptr<IDataPack> dataPack, std::unique_ptr<ILogicDataPack> logicDataBale,
                                   std::shared_ptr<IGetIpType> getIpType)
    : pickFirstProxy([](int count) { return Random::Range(0, count); }),
      m_strKey(std::move(strKey)),
      m_aesDec(std::move(aesDec)),
      m_data(std::move(dataPack)),
      m_logicData(std::move(logicDataBale)),
      m_getIpType(std::move(getIpType)) {}

SocketDispatcher::~SocketDispatcher() {
    m_bAlreadyClose = true;
    m_link.reset();
}

void SocketDispatcher::ChangeConnect(std::string strHost, uint32_t iPort, std::string strIntranetHost,
                                     uint32_t iIntranetPort) {
    m_link.reset();
    if (std::exchange(m_bConnect, false)) {
        const std::lock_guard lock(m_statusMutex);
        m_statusTaken += m_queSocketExp.size();
        m_queSocketExp.clear();
    }
    m_aesDec = m_aesDec->CreateNew();
    m_data = m_data->CreateNew();
    m_logicData = m_logicData->CreateNew();
    SetTunnelTarget(std::move(strIntranetHost), static_cast<int>(iIntranetPort));
    RestProxy();

    if (m_bUseProxyFirst && ConnectThroughProxies()) return;
    if (Attempt(std::move(strHost), iPort, nullptr)) return;
    if (!m_bUseProxyFirst && ConnectThroughProxies()) return;

    const std::string text =
        fmt::format("代理模式:{}连接失败{}", ToText(m_bEnabledProxy), Endpoint(m_strCurProxyIp, m_iCurProxyPort));
    Report({SocketStatusInfo::SOCKET_NOT_LINK, SocketDetailInfo(text, 0, "", SocketDetailInfo::kAllCandidatesFailed)});
}

bool SocketDispatcher::Connect(std::string strHost, uint32_t iPort, const Delegate<void()>&) {
    if (IsConnect()) return true;
    m_link.reset();
    m_data = m_data->CreateNew();  // half a frame of an earlier connection would spoil this one
    return Attempt(std::move(strHost), iPort, nullptr);
}

bool SocketDispatcher::IsConnect() const {
    return m_link && m_link->open;
}

void SocketDispatcher::Close() {
    if (!std::exchange(m_bConnect, false)) return;
    Log::Info("close");
    m_bAlreadyClose = true;
    m_link.reset();
}

bool SocketDispatcher::ConnectThroughProxies() {
    const size_t count = m_lisProxyIp.size();
    const size_t first = count > 0 ? pickFirstProxy(static_cast<int>(count)) : 0;
    for (size_t step = 0; step < count; ++step) {
        const size_t index = (first + step) % count;
        m_strCurProxyIp = m_lisProxyIp[index];
        m_iCurProxyPort = m_lisProxyPort[index];
        m_bEnabledProxy = true;
        const std::string endpoint = Endpoint(m_strCurProxyIp, m_iCurProxyPort);
        if (step == 0) Report({SocketStatusInfo::SOCKET_PROXY, endpoint});
        Log::Info(fmt::format("连接第{}个代理:{}", index, endpoint));

        auto proxy = std::make_unique<HttpProxy>();
        proxy->SetConnectInfo(m_proxyAimIp, m_iProxyAimPort);
        if (Attempt(m_strCurProxyIp, m_iCurProxyPort, std::move(proxy))) return true;
    }
    return false;
}

bool SocketDispatcher::Attempt(std::string host, uint32_t port, std::unique_ptr<IProxy> proxy) {
    m_strIp = std::move(host);
    m_iPort = port;
    Log::Info(fmt::format("SocketDispatcher Connect m_strIp before = {} : port={}", m_strIp, m_iPort));
    try {
        OpenLink(std::move(proxy));
        return true;
    } catch (const std::exception& failure) {
        m_link.reset();
        Log::Info(failure.what());
        Log::Info(fmt::format("SocketDispatcher HandleConnectError m_strIp={} port={}", m_strIp, m_iPort));
        return false;
    }
}

void SocketDispatcher::OpenLink(std::unique_ptr<IProxy> proxy) {
    AddressFamily family = AddressFamily::IPv4;
    if (m_getIpType) m_getIpType->GetIPType(std::string(m_strIp), ToText(m_iPort), m_strIp, family);
    Log::Info(fmt::format("SocketDispatcher Connect m_strIp After = {} : port={}", m_strIp, m_iPort));
    if (!std::in_range<uint16_t>(m_iPort)) throw std::out_of_range(fmt::format("{} is not a port", m_iPort));

    TcpSocket socket(LookUpHost(m_strIp, family), static_cast<uint16_t>(m_iPort), timeouts.connect);
    if (proxy)
        socket.Send(proxy->SendConnectInfo(), timeouts.send);
    else
        Report({SocketStatusInfo::SOCKET_LINK_SUCCESS, Endpoint(m_strIp, m_iPort)});

    m_bConnect = true;
    m_bAlreadyClose = false;
    m_link.reset(new Link{m_queMsg, std::move(socket), std::move(proxy), Endpoint(m_strCurProxyIp, m_iCurProxyPort),
                          timeouts.tunnel});
    m_link->receiver = std::thread([this, &link = *m_link] { Receive(link); });
}

void SocketDispatcher::SetProxyServerInfo(std::vector<std::string> lisProxyIp, std::vector<uint32_t> lisProxyPort,
                                          std::string aimIp, int aimPort) {
    if (lisProxyIp.size() != lisProxyPort.size())
        return Log::Error(fmt::format("SocketDispatcher.SetProxyServerInfo error {} addresses but {} ports",
                                      lisProxyIp.size(), lisProxyPort.size()));
    m_lisProxyIp = std::move(lisProxyIp);
    m_lisProxyPort = std::move(lisProxyPort);
    SetTunnelTarget(std::move(aimIp), aimPort);
}

void SocketDispatcher::SetTunnelTarget(std::string aimIp, int aimPort) {
    m_iProxyAimPort = aimIp.empty() ? static_cast<int>(m_iPort) : aimPort;
    m_proxyAimIp = aimIp.empty() ? m_strIp : std::move(aimIp);
}

void SocketDispatcher::RestProxy() {
    m_bEnabledProxy = false;
    m_strCurProxyIp.clear();
    m_iCurProxyPort = 0;
    Report({SocketStatusInfo::SOCKET_NORMAL, Endpoint(m_strIp, m_iPort)});
}

int SocketDispatcher::SendMsgByte(MessageBytes byteMsg, int iType) {
    return Send(byteMsg, iType, {"exception 4", SocketDetailInfo::kSendFailed});
}

int SocketDispatcher::SendMsg(RecordView obj, int iType, std::string_view, int, int) {
    if (!IsConnect()) return kNotSent;
    std::optional<Bytes> image = XConvert::ToByte(obj);
    return image ? SendMsgByte(*image, iType) : kNotSent;
}

int SocketDispatcher::SendMsg(const std::vector<RecordView>& objs, int iType, std::string_view, int, int) {
    if (!IsConnect() || objs.empty()) return kNotSent;
    Bytes message;
    for (const RecordView& record : objs) {
        const std::optional<Bytes> image = XConvert::ToByte(record);
        if (!image) return kNotSent;
        message.insert(message.end(), image->begin(), image->end());
    }
    return Send(message, iType, {"exception 3", SocketDetailInfo::kListSendFailed});
}

int SocketDispatcher::Send(MessageBytes message, int type, SendKind kind) {
    if (!IsConnect()) return kNotSent;
    m_logicData->Pack(message, type);
    const std::optional<Bytes> payload = m_aesDec->Encrypt(message);
    if (!payload) return kNotSent;
    try {
        const Bytes frame = m_data->Pack(*payload, m_aesDec->IsEnc());
        m_link->socket.Send(frame, timeouts.send);
        return static_cast<int>(frame.size());
    } catch (const std::exception& failure) {
        Log::Info(fmt::format("{} {}", kind.logText, failure.what()));
        Break(*m_link, CodeOf(failure, kind.code), failure.what());
        return kBroken;
    }
}

std::optional<SocketStatusInfo> SocketDispatcher::GetSocketStatus(uint64_t before) {
    // Waiting for the thread of an ended connection frees its socket, and makes sure that its last word is queued.
    if (!IsConnect()) m_link.reset();
    // Only this thread takes events, so an idle frame need not lock.
    if (std::min(before, m_statusCount.load(std::memory_order_acquire)) <= m_statusTaken) return std::nullopt;
    const std::lock_guard lock(m_statusMutex);
    if (m_queSocketExp.empty() || m_statusTaken >= before) return std::nullopt;
    SocketStatusInfo status = std::move(m_queSocketExp.front());
    m_queSocketExp.pop_front();
    ++m_statusTaken;
    return status;
}

void SocketDispatcher::Receive(Link& link) {
    try {
        if (link.proxy && !AwaitTunnel(link)) return;
        for (;;) {
            std::optional<size_t> count = link.socket.TryReceive(link.buffer);
            if (!count) {
                // Nothing more has come, so the taker gets what there is before this thread waits.
                HandOff(link);
                if (!link.open) break;
                count = link.socket.Receive(link.buffer);
            }
            if (!link.open) break;
            if (count == 0u) {
                Log::Info("exception 1");
                m_queMsg.Push(link.batch);
                return Break(link, SocketDetailInfo::kClosedByPeer, "Receive empty");
            }
            Deliver(link, {link.buffer.data(), *count});
            if (link.batch.PayloadBytes() >= kBatchSize) HandOff(link);
        }
    } catch (const std::exception& failure) {
        m_queMsg.Push(link.batch);  // those before the failure are sound
        if (link.open) {
            Log::Info(fmt::format("exception 2 {}", failure.what()));
            return Break(link, CodeOf(failure, SocketDetailInfo::kReceiveFailed), failure.what());
        }
    }
    m_queMsg.Push(link.batch);
    if (!m_bAlreadyClose) Log::Info("ObjectDisposedException,but continue the socket was closed");
}

void SocketDispatcher::HandOff(Link& link) {
    m_queMsg.Push(link.batch);
    // A game that holds its messages back, or takes them more slowly than they come, slows the sender down.
    m_queMsg.AwaitRoom(link.open);
}

bool SocketDispatcher::AwaitTunnel(Link& link) {
    std::string answer;
    size_t headLength = 0;
    try {
        while (headLength == 0 && answer.size() < kMaxProxyAnswer) {
            const size_t count = link.socket.Receive(link.buffer, link.tunnelTimeout);
            if (count == 0 && answer.empty()) return true;  // no refusal but a hang-up, which the next read reports
            if (count == 0) break;
            answer += AsText({link.buffer.data(), count});
            headLength = HeadLength(answer);
        }
    } catch (const SocketError& error) {
        if (error.code() != std::errc::timed_out) throw;
    }

    const ByteView received = AsBytes(answer);
    if (link.proxy->JudgeConnectInfoSuccess(received.first(headLength)) == IProxy::kNotEstablished) {
        End(link, SocketDetailInfo::kTunnelRefused, "代理连接目标失败,信息:" + link.proxyEndpoint);
        return false;
    }
    if (!link.open) return false;
    Report({SocketStatusInfo::SOCKET_LINK_SUCCESS, link.proxyEndpoint + ",代理模式:True"});
    Deliver(link, received.subspan(headLength));
    return true;
}

void SocketDispatcher::Deliver(Link& link, ByteView received) {
    const bool decrypts = m_aesDec->IsDec();
    // Framed from the batch's copy, plain payloads need no copy of their own.
    if (m_data->PushData(decrypts ? received : link.batch.Receive(received)) < 0)
        throw FormatError("the received bytes are not a frame");
    for (size_t count; (count = m_data->GetMany(link.payloads)) > 0;) {
        for (const ByteView framed : std::span(link.payloads).first(count)) {
            if (!decrypts) {
                link.batch.Add(m_logicData->UnPack(framed), framed);
                continue;
            }
            link.payload.assign(framed.begin(), framed.end());
            link.payload = m_aesDec->Decrypt(std::move(link.payload));
            link.batch.Add(m_logicData->UnPack(link.payload), link.payload);
        }
    }
}

void SocketDispatcher::Break(Link& link, int code, std::string_view reason) {
    End(link, code, fmt::format("异常关闭:{}", reason));
}

void SocketDispatcher::End(Link& link, int code, std::string text) {
    if (!link.open.exchange(false)) return;
    m_bAlreadyClose = true;
    Report({SocketStatusInfo::SOCKET_NOT_LINK, SocketDetailInfo(std::move(text), 0, "", code)});
    m_queMsg.Wake();
    link.socket.Shutdown();
}

void SocketDispatcher::Report(SocketStatusInfo status) {
    const std::lock_guard lock(m_statusMutex);
    m_queSocketExp.push_back(std::move(status));
    m_statusCount.fetch_add(1, std::memory_order_release);
}

}  // namespace vokri
