#pragma once

#include <string>

#include "platform/base/Bytes.h"

namespace vokri {

/// The handshake that turns a connection to a proxy into a tunnel.
class IProxy {
public:
    static constexpr int kNotEstablished = 0;
    static constexpr int kJustEstablished = 1;
    static constexpr int kEstablished = 2;

    virtual ~IProxy() = default;

    /// Sets the far end of the tunnel.
    virtual void SetConnectInfo(std::string ip, int iPort) = 0;
    /// The request to send. Throws when the far end cannot be looked up or its port is out of range.
    virtual Bytes SendConnectInfo() = 0;
    /// Judges the proxy's whole answer.
    virtual int JudgeConnectInfoSuccess(ByteView data) = 0;
    virtual int GetConnectStatus() const = 0;
};

/// The HTTP CONNECT handshake.
class HttpProxy final : public IProxy {
public:
    void SetConnectInfo(std::string ip, int iPort) override;
    Bytes SendConnectInfo() override;
    int JudgeConnectInfoSuccess(ByteView data) override;
    int GetConnectStatus() const override { return m_bSuccess ? kEstablished : kNotEstablished; }

private:
    std::string aimIp;
    int aimPort = 0;
    bool m_bSuccess = false;
};

}  // namespace vokri
