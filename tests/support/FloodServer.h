#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Tcp.h"

namespace vokri::test {

/// A hostile HTTP server on loopback: it answers every request with `head` and then with hexadecimal digits that never
/// end, until the client hangs up or 4 GiB have gone.
class FloodServer {
public:
    explicit FloodServer(std::string head) : m_head(std::move(head)) {
        m_acceptor = std::thread([this] {
            while (std::optional<engine::TcpSocket> socket = m_listener.Accept()) {
                const std::lock_guard lock(m_mutex);
                auto connection = std::make_shared<engine::TcpSocket>(std::move(*socket));
                m_connections.push_back(connection);
                ++m_running;
                m_senders.emplace_back([this, connection] { Serve(*connection); });
            }
        });
    }

    ~FloodServer() {
        m_listener.Shutdown();
        m_acceptor.join();
        const std::lock_guard lock(m_mutex);
        for (const auto& connection : m_connections) connection->Shutdown();
        for (std::thread& sender : m_senders) sender.join();
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/", m_listener.Port()); }

    /// Whether every connection so far has ended.
    bool IsIdle() const { return m_running == 0; }
    /// The most that one connection took before it ended.
    size_t MostSent() const { return m_mostSent; }

private:
    void Serve(engine::TcpSocket& socket) {
        const engine::Bytes digits(64 * 1024, 'A');
        size_t sent = 0;
        try {
            std::array<uint8_t, 4096> request;
            socket.Receive(request);
            socket.Send(engine::AsBytes(m_head));
            for (; sent < (size_t{4} << 30); sent += digits.size()) socket.Send(digits);
        } catch (const engine::SocketError&) {
        }
        size_t most = m_mostSent;
        while (most < sent && !m_mostSent.compare_exchange_weak(most, sent)) {
        }
        --m_running;
    }

    const std::string m_head;
    engine::TcpListener m_listener;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<engine::TcpSocket>> m_connections;
    std::vector<std::thread> m_senders;
    std::atomic<int> m_running = 0;
    std::atomic<size_t> m_mostSent = 0;
    std::thread m_acceptor;
};

}  // namespace vokri::test
