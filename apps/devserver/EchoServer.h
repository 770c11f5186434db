#pragma once

#include <thread>

#include "platform/io/Tcp.h"

namespace vokri::devserver {

/// The game server: it sends every byte, and so every frame, back to where it came from.
class EchoServer {
public:
    /// With port 0 the system chooses one.
    explicit EchoServer(uint16_t port);
    ~EchoServer();

    uint16_t Port() const { return m_listener.Port(); }

private:
    void AcceptAll();

    engine::TcpListener m_listener;
    std::jthread m_acceptor;
};

}  // namespace vokri::devserver
