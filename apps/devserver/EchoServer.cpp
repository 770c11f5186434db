/*
 * Accepts clients on one thread and gives each a thread of its own that sends back what it
 * receives. Shutting down the listener ends the accept loop, whose list of connections then shuts
 * down and joins each of them, before the acceptor itself is joined.
 */
#include "apps/devserver/EchoServer.h"

#include <array>
#include <atomic>
#include <list>

namespace vokri::devserver {

using namespace engine;

namespace {

class Connection {
public:
    explicit Connection(TcpSocket socket) : m_socket(std::move(socket)), m_thread([this] { Echo(); }) {}
    ~Connection() { m_socket.Shutdown(); }

    bool IsOver() const { return m_over; }

private:
    void Echo() {
        std::array<uint8_t, 16 << 10> buffer;
        try {
            while (const size_t count = m_socket.Receive(buffer)) m_socket.Send({buffer.data(), count});
        } catch (const SocketError&) {
            // A client may leave in any way it likes.
        }
        m_over = true;
    }

    TcpSocket m_socket;
    std::atomic<bool> m_over = false;
    // Last, so that the socket and the flag exist before `Echo` starts, and so that it is joined
    // before they go.
    std::jthread m_thread;
};

}  // namespace

EchoServer::EchoServer(uint16_t port) : m_listener(port), m_acceptor([this] { AcceptAll(); }) {}

EchoServer::~EchoServer() {
    m_listener.Shutdown();
}

void EchoServer::AcceptAll() {
    std::list<Connection> connections;
    while (std::optional<TcpSocket> socket = m_listener.Accept()) {
        // Connections that have ended are cleared away only here, when the next client arrives.
        connections.remove_if([](const Connection& connection) { return connection.IsOver(); });
        connections.emplace_back(std::move(*socket));
    }
}

}  // namespace vokri::devserver
