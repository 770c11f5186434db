/*
 * Gives blocking TCP calls with time-outs on top of Asio sockets that never block. Send, Receive
 * and Accept try the socket call and poll in WaitFor around it, while connecting runs an
 * asynchronous attempt on the socket's own context for a limited time. Each socket and listener
 * keeps its context in a State on the heap. Errors that are thrown pass through Fail, which turns
 * them into SocketError.
 */
#include "platform/io/Tcp.h"

#include <fcntl.h>
#include <poll.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace vokri::engine {
namespace {

using asio::ip::tcp;

// Look-up errors such as `host_not_found` belong to a different category and keep it.
[[noreturn]] void Fail(std::error_code error, const std::string& action) {
    // Asio has a category of its own for the system's numbers, which does not compare with `std::errc`.
    if (error.category() == asio::system_category()) error.assign(error.value(), std::generic_category());
    throw SocketError(error, action);
}

void Check(std::error_code error, const char* action) {
    if (error) Fail(error, action);
}

/// Asio's blocking calls take no time-out, so sockets do not block and the waiting is done by `WaitFor`.
template <class Socket>
void Prepare(Socket& socket) {
    // The first call makes reads and writes return `would_block` instead of waiting inside Asio.
    // The second keeps the descriptor from staying open in a program started by exec, which would
    // hold the connection.
    socket.non_blocking(true);
    fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
}

template <class Socket>
bool WaitFor(Socket& socket, short event, int timeoutMs) {
    // A hang-up or an error on the socket also counts as ready, so the caller's next socket call
    // finds out what happened. A time-out of -1 waits without limit.
    pollfd request{socket.native_handle(), event, 0};
    return TEMP_FAILURE_RETRY(poll(&request, 1, timeoutMs)) > 0;
}

bool MustWait(std::error_code error) {
    return error == asio::error::would_block || error == asio::error::interrupted;
}

AddressFamily FamilyOf(const asio::ip::address& address) {
    return address.is_v6() ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

}  // namespace

std::optional<AddressFamily> FamilyOfAddress(std::string_view text) {
    // The parser would accept a zone such as "%eth0", so the character check refuses it
    // beforehand. A port after an IPv4 address passes this check and fails in the parser.
    if (text.find_first_not_of("0123456789abcdefABCDEF.:") != text.npos) return std::nullopt;
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(text, error);
    if (error) return std::nullopt;
    return FamilyOf(address);
}

std::string AddressAsHost(const std::string& address) {
    // A host name has no family, compares unequal and comes back unchanged; "::1" becomes "[::1]".
    return FamilyOfAddress(address) == AddressFamily::IPv6 ? "[" + address + "]" : address;
}

std::string LookUpHost(const std::string& host, AddressFamily preferred) {
    if (FamilyOfAddress(host)) return host;
    const std::string action = "cannot look up \"" + host + "\"";
    if (host.empty()) Fail(asio::error::host_not_found, action);  // the system would answer with this machine

    asio::io_context context;
    std::error_code error;
    const auto results = tcp::resolver(context).resolve(host, "0", error);
    if (error || results.empty()) Fail(error, action);
    // The system's order is kept within the family. With an IPv6 result first and an IPv4 one
    // second, a preference for IPv4 returns the second.
    for (const auto& result : results)
        if (FamilyOf(result.endpoint().address()) == preferred) return result.endpoint().address().to_string();
    return results.begin()->endpoint().address().to_string();
}

struct TcpSocket::State {
    // Declared before the socket, which refers to it and so must be destroyed first. Moving a
    // TcpSocket moves only the pointer to both, so that reference stays valid.
    asio::io_context context{1};
    tcp::socket socket{context};
};

TcpSocket::TcpSocket() : m_state(std::make_unique<State>()) {}

TcpSocket::TcpSocket(const std::string& address, uint16_t port, int timeoutMs) : TcpSocket() {
    std::error_code error;
    // A host name is not looked up here: parsing it fails, the socket is not opened, and the check
    // below throws.
    const tcp::endpoint endpoint(asio::ip::make_address(address, error), port);
    if (!error) m_state->socket.open(endpoint.protocol(), error);
    Check(error, "cannot connect");
    Prepare(m_state->socket);

    // An attempt that is still under way when this throws goes with the context, and its handler never runs.
    error = asio::error::timed_out;
    // The handler replaces the `timed_out` set above. If `run_for` returns before the handler has
    // run, that value stands and becomes the exception.
    m_state->socket.async_connect(endpoint, [&error](std::error_code result) { error = result; });
    if (timeoutMs == kNoTimeout)
        m_state->context.run();
    else
        m_state->context.run_for(std::chrono::milliseconds(timeoutMs));
    Check(error, "cannot connect");
}

TcpSocket::TcpSocket(TcpSocket&&) noexcept = default;
TcpSocket& TcpSocket::operator=(TcpSocket&&) noexcept = default;
TcpSocket::~TcpSocket() = default;

void TcpSocket::Send(ByteView bytes, int timeoutMs) {
    while (!bytes.empty()) {
        std::error_code error;
        // The system may take only a part: of 10 bytes it takes 6, and the next round offers the
        // other 4. On an error the count is 0 and nothing is skipped. Bytes from earlier rounds
        // may already be sent when a later one throws.
        bytes = bytes.subspan(m_state->socket.write_some(asio::buffer(bytes.data(), bytes.size()), error));
        if (!MustWait(error))
            Check(error, "cannot send");
        else if (!WaitFor(m_state->socket, POLLOUT, timeoutMs))
            Fail(asio::error::timed_out, "cannot send");
    }
}

size_t TcpSocket::Receive(std::span<uint8_t> buffer, int timeoutMs) {
    for (;;) {
        if (const std::optional<size_t> count = TryReceive(buffer)) return *count;
        // Being woken does not promise data, so the loop tries again instead of assuming a byte is
        // there.
        if (!WaitFor(m_state->socket, POLLIN, timeoutMs)) Fail(asio::error::timed_out, "cannot receive");
    }
}

std::optional<size_t> TcpSocket::TryReceive(std::span<uint8_t> buffer) {
    for (;;) {
        std::error_code error;
        const size_t count = m_state->socket.read_some(asio::buffer(buffer.data(), buffer.size()), error);
        // The end of the stream is returned as a count of 0. An empty buffer gives 0 as well, so
        // callers need room for at least one byte to tell the two apart.
        if (!error || error == asio::error::eof) return count;
        if (error == asio::error::would_block) return std::nullopt;
        if (error != asio::error::interrupted) Fail(error, "cannot receive");
    }
}

void TcpSocket::Shutdown() {
    std::error_code alreadyEnded;
    // Fails harmlessly when the connection is already gone. The descriptor stays open, so a thread
    // still polling it cannot end up on a reused number.
    m_state->socket.shutdown(tcp::socket::shutdown_both, alreadyEnded);
}

void TcpSocket::Reset() {
    std::error_code alreadyEnded;
    // Lingering for 0 seconds makes the close drop unsent data and send a reset, so it has to be
    // set first.
    m_state->socket.set_option(tcp::socket::linger(true, 0), alreadyEnded);
    m_state->socket.close(alreadyEnded);
}

struct TcpListener::State {
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
    uint16_t port = 0;
};

TcpListener::TcpListener(uint16_t port) : m_state(std::make_unique<State>()) {
    try {
        m_state->acceptor = tcp::acceptor(m_state->context, {asio::ip::address_v4::loopback(), port});
    } catch (const std::system_error& error) {
        Fail(error.code(), "cannot listen on port " + std::to_string(port));
    }
    Prepare(m_state->acceptor);
    // Read back after binding, since port 0 is replaced by the system's choice.
    m_state->port = m_state->acceptor.local_endpoint().port();
}

TcpListener::~TcpListener() = default;

uint16_t TcpListener::Port() const {
    return m_state->port;
}

std::optional<TcpSocket> TcpListener::Accept(int timeoutMs) {
    while (WaitFor(m_state->acceptor, POLLIN, timeoutMs)) {
        TcpSocket accepted;
        std::error_code error;
        m_state->acceptor.accept(accepted.m_state->socket, error);
        // The client may have left between the poll and the accept. The listener then waits again,
        // with the full time-out.
        if (MustWait(error) || error == asio::error::connection_aborted) continue;
        if (error) break;
        // On Linux an accepted socket does not inherit the listener's non-blocking mode.
        Prepare(accepted.m_state->socket);
        return accepted;
    }
    return std::nullopt;
}

void TcpListener::Shutdown() {
    // Wakes a waiting Accept, whose accept call then fails and ends its loop. The descriptor is
    // closed only with the listener.
    shutdown(m_state->acceptor.native_handle(), SHUT_RDWR);
}

}  // namespace vokri::engine
