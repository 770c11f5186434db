#pragma once

#include <fmt/core.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/io/Tcp.h"

namespace vokri::test {

/// A server on a loopback port that answers each request with whatever bytes its handler writes, framing and all, and
/// then hangs up: for replies that no well-behaved server library would send. Each connection is served on a thread of
/// its own, so the handler may run for several at once.
class RawHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
    };
    /// Sends bytes as they are; false once the client has gone.
    using Send = std::function<bool(std::string_view bytes)>;
    using Handler = std::function<void(const Request&, const Send&)>;

    explicit RawHttpServer(Handler handler) : m_handler(std::move(handler)) {
        m_acceptor = std::thread([this] {
            while (std::optional<engine::TcpSocket> socket = m_listener.Accept()) {
                const std::lock_guard lock(m_mutex);
                auto connection = std::make_shared<engine::TcpSocket>(std::move(*socket));
                m_connections.push_back(connection);
                m_servers.emplace_back([this, connection] { Serve(*connection); });
            }
        });
    }

    /// Hangs up on every client, which ends a handler that is still sending.
    ~RawHttpServer() {
        m_listener.Shutdown();
        m_acceptor.join();
        const std::lock_guard lock(m_mutex);
        for (const auto& connection : m_connections) connection->Shutdown();
        for (std::thread& server : m_servers) server.join();
    }

    std::string Url(std::string_view target) const {
        return fmt::format("http://127.0.0.1:{}{}", m_listener.Port(), target);
    }

private:
    void Serve(engine::TcpSocket& socket) {
        try {
            if (const std::optional<Request> request = ReadRequest(socket))
                m_handler(*request, [&socket](std::string_view bytes) {
                    try {
                        socket.Send(engine::AsBytes(bytes));
                        return true;
                    } catch (const engine::SocketError&) {
                        return false;
                    }
                });
            socket.Shutdown();
        } catch (const engine::SocketError&) {
        }
    }

    /// The method and target of the request line, once the whole head has come.
    static std::optional<Request> ReadRequest(engine::TcpSocket& socket) {
        std::string head;
        std::array<uint8_t, 4096> buffer;
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const size_t count = socket.Receive(buffer);
            if (count == 0) return std::nullopt;
            head += engine::AsText({buffer.data(), count});
        }
        const size_t methodEnd = head.find(' ');
        const size_t targetEnd = head.find(' ', methodEnd + 1);
        if (targetEnd == std::string::npos) return std::nullopt;
        return Request{head.substr(0, methodEnd), head.substr(methodEnd + 1, targetEnd - methodEnd - 1)};
    }

    const Handler m_handler;
    engine::TcpListener m_listener;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<engine::TcpSocket>> m_connections;
    std::vector<std::thread> m_servers;
    std::thread m_acceptor;
};

/// A hostile HTTP server on loopback: it answers every request with `head` and then with hexadecimal digits that never
/// end, until the client hangs up or 4 GiB have gone.
class FloodServer {
public:
    explicit FloodServer(std::string head)
        : m_head(std::move(head)),
          m_server([this](const RawHttpServer::Request&, const RawHttpServer::Send& send) { Flood(send); }) {}

    std::string Url() const { return m_server.Url("/"); }

    /// Whether every connection so far has ended.
    bool IsIdle() const { return m_running == 0; }
    /// The most that one connection took before it ended.
    size_t MostSent() const { return m_mostSent; }

private:
    void Flood(const RawHttpServer::Send& send) {
        ++m_running;
        const std::string digits(64 * 1024, 'A');
        size_t sent = 0;
        if (send(m_head))
            while (sent < (size_t{4} << 30) && send(digits)) sent += digits.size();
        size_t most = m_mostSent;
        while (most < sent && !m_mostSent.compare_exchange_weak(most, sent)) {
        }
        --m_running;
    }

    const std::string m_head;
    std::atomic<int> m_running = 0;
    std::atomic<size_t> m_mostSent = 0;
    RawHttpServer m_server;  ///< Last, as its handlers use the fields above until it is gone.
};

/// A hostile HTTP server on loopback that answers every request with `head` and then drips its body, one byte at a
/// time with `gap` between them: never silent long enough to time out, never done. It stops when the client hangs
/// up or after `most` bytes, so that a client that never gives up fails its test rather than hanging it.
class DripServer {
public:
    explicit DripServer(std::string head, std::chrono::milliseconds gap = std::chrono::milliseconds(100),
                        size_t most = 300)
        : m_head(std::move(head)),
          m_gap(gap),
          m_most(most),
          m_server([this](const RawHttpServer::Request& request, const RawHttpServer::Send& send) {
              ++m_requests;
              if (!send(m_head) || request.method == "HEAD") return;
              for (size_t sent = 0; sent < m_most && send("A"); ++sent) std::this_thread::sleep_for(m_gap);
          }) {}

    std::string Url(std::string_view target = "/") const { return m_server.Url(target); }
    /// Requests so far, HEAD ones included.
    int Requests() const { return m_requests; }

private:
    const std::string m_head;
    const std::chrono::milliseconds m_gap;
    const size_t m_most;
    std::atomic<int> m_requests = 0;
    RawHttpServer m_server;  ///< Last, as its handlers use the fields above until it is gone.
};

}  // namespace vokri::test
