#pragma once

#include <string>

#include "platform/io/Tcp.h"

namespace vokri::test {

inline const std::string kLoopback = "127.0.0.1";

/// Written out by hand, so that the tests do not lean on the framing they test.
inline std::string Frame(std::string_view payload) {
    const size_t size = payload.size() + 4;
    return std::string{3, 1, static_cast<char>(size >> 8), static_cast<char>(size)}.append(payload);
}

/// The far end of a connection, driven from the test's own thread.
class Peer {
public:
    uint16_t Port() const { return m_listener.Port(); }
    std::string Endpoint() const { return kLoopback + ":" + std::to_string(Port()); }

    /// Takes the next connection in place of the present one.
    Peer& Accept() {
        m_socket = m_listener.Accept(kPatienceMs).value();
        return *this;
    }
    void Send(std::string_view bytes) { m_socket->Send(engine::AsBytes(bytes)); }
    /// `count` bytes, or fewer when the connection ends first.
    std::string Receive(size_t count) {
        Bytes bytes(count);
        size_t filled = 0;
        while (filled < count) {
            const size_t more = m_socket->Receive(std::span(bytes).subspan(filled), kPatienceMs);
            if (more == 0) break;
            filled += more;
        }
        return std::string(bytes.begin(), bytes.begin() + filled);
    }
    std::string ReceiveToEnd() { return Receive(1 << 16); }
    void HangUp() { m_socket->Shutdown(); }
    void Reset() { m_socket->Reset(); }

private:
    static constexpr int kPatienceMs = 30'000;

    engine::TcpListener m_listener;
    std::optional<engine::TcpSocket> m_socket;
};

}  // namespace vokri::test
