#pragma once

#include <string>

#include "platform/io/Tcp.h"

namespace vokri {

/// Maps a server's address before it is used, as networks with IPv6 only require.
class IGetIpType {
public:
    virtual ~IGetIpType() = default;

    virtual void GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
                           engine::AddressFamily& mIPType) = 0;
};

/// Asks the host application. The game sockets use it. Main thread only.
class GameGetIpType : public IGetIpType {
public:
    void GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
                   engine::AddressFamily& mIPType) override;
};

/// The same mapping, for the lobby channel and HTTP DNS.
class GetIpTypeDefult final : public GameGetIpType {};

}  // namespace vokri
