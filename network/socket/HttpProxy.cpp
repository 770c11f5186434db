#include "network/socket/HttpProxy.h"

#include <fmt/core.h>

#include <utility>

#include "platform/base/Text.h"
#include "platform/io/Tcp.h"

namespace vokri {
using namespace engine;

void HttpProxy::SetConnectInfo(std::string ip, int iPort) {
    aimIp = std::move(ip);
    aimPort = iPort;
}

Bytes HttpProxy::SendConnectInfo() {
    if (!std::in_range<uint16_t>(aimPort)) throw std::out_of_range(fmt::format("{} is not a port", aimPort));
    aimIp = LookUpHost(aimIp);
    return ToBytes(fmt::format("CONNECT {}:{} HTTP/1.1\r\n\r\n", AddressAsHost(aimIp), aimPort));
}

int HttpProxy::JudgeConnectInfoSuccess(ByteView data) {
    if (m_bSuccess) return kEstablished;
    m_bSuccess = Contains(AsText(data), "HTTP/1.0 200 Connection established");
    return m_bSuccess ? kJustEstablished : kNotEstablished;
}

}  // namespace vokri
