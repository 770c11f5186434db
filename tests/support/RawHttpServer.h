#pragma once

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace vokri::test {

/// A server on a loopback port that answers each request with whatever bytes its handler writes, framing and all, and
/// then hangs up: for replies that no well-behaved server library would send. One connection at a time.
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
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, 16) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~RawHttpServer() {
        m_stopping = true;
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        close(m_socket);
    }

    std::string Url(std::string_view target) const { return fmt::format("http://127.0.0.1:{}{}", m_port, target); }

private:
    void Serve() {
        while (!m_stopping) {
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0) continue;
            if (const std::optional<Request> request = ReadRequest(client))
                m_handler(*request, [client](std::string_view bytes) {
                    return send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
                });
            shutdown(client, SHUT_RDWR);
            close(client);
        }
    }

    static std::optional<Request> ReadRequest(int client) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const ssize_t count = recv(client, buffer, sizeof buffer, 0);
            if (count <= 0) return std::nullopt;
            head.append(buffer, count);
        }
        const size_t methodEnd = head.find(' ');
        const size_t targetEnd = head.find(' ', methodEnd + 1);
        if (targetEnd == std::string::npos) return std::nullopt;
        return Request{head.substr(0, methodEnd), head.substr(methodEnd + 1, targetEnd - methodEnd - 1)};
    }

    Handler m_handler;
    int m_socket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace vokri::test
