#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>

#include "apps/devserver/HttpServer.h"
#include "platform/io/Tcp.h"

namespace vokri::devserver {
namespace {

using namespace engine;
using testing::EndsWith;
using testing::HasSubstr;

HttpServer::Reply Hello(const HttpServer::Request&) {
    return {.body = "hello"};
}

/// The whole reply to a plain request, read until the server hangs up.
std::string Fetch(uint16_t port) {
    TcpSocket socket("127.0.0.1", port, 5000);
    socket.Send(ToBytes("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"), 5000);
    std::string reply;
    std::array<uint8_t, 4096> buffer;
    while (const size_t count = socket.Receive(buffer, 5000)) reply.append(buffer.begin(), buffer.begin() + count);
    return reply;
}

TEST(HttpServer, ListensAtOnceOnThePortThatAnotherHasJustLeft) {
    uint16_t port = 0;
    {
        const HttpServer first(Hello);
        port = first.Port();
        // The server hangs up first, so its end of the connection lingers after it has gone.
        ASSERT_THAT(Fetch(port), EndsWith("hello"));
    }
    const HttpServer second(Hello, port);
    EXPECT_THAT(Fetch(port), EndsWith("hello"));
}

TEST(HttpServer, SaysThatItsPortIsTakenByAnotherListener) {
    const TcpListener other;
    try {
        const HttpServer server(Hello, other.Port());
        FAIL() << "two servers listen on one port";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(fmt::format("port {}: another program listens on it", other.Port())));
    }
}

}  // namespace
}  // namespace vokri::devserver
