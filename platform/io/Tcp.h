#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/Bytes.h"

namespace vokri::engine {

/// The numbers are those that the game logic knows.
enum class AddressFamily { IPv4 = 2, IPv6 = 23 };

/// A lookup or a socket operation failed. `code()` compares with `std::errc`.
struct SocketError : std::system_error {
    using system_error::system_error;
};

/// The family of a numeric address without brackets, port or zone; nothing for any other text.
std::optional<AddressFamily> FamilyOfAddress(std::string_view text);

/// An address as it stands before ":port": one of IPv6 gets brackets.
std::string AddressAsHost(const std::string& address);

/// Asks the system, which may take a while, for the host's first address of that family, or failing that its first.
/// Throws `SocketError`.
std::string LookUpHost(const std::string& host, AddressFamily preferred = AddressFamily::IPv4);

/// A connected TCP socket with blocking calls, which throw `SocketError` and never raise a signal.
/// One thread may send while another receives, and any thread may call `Shutdown`.
class TcpSocket {
public:
    static constexpr int kNoTimeout = -1;

    /// Connects to a numeric address.
    TcpSocket(const std::string& address, uint16_t port, int timeoutMs);
    TcpSocket(TcpSocket&&) noexcept;
    TcpSocket& operator=(TcpSocket&&) noexcept;
    ~TcpSocket();

    /// Sends all of `bytes`. The time-out limits each wait for a peer that takes nothing.
    void Send(ByteView bytes, int timeoutMs = kNoTimeout);
    /// Waits for at least one byte, and returns 0 once either side has ended the connection.
    size_t Receive(std::span<uint8_t> buffer, int timeoutMs = kNoTimeout);
    /// The same without waiting: nothing while no byte has arrived.
    std::optional<size_t> TryReceive(std::span<uint8_t> buffer);

    /// Ends the connection in both directions and wakes the calls that are waiting.
    void Shutdown();
    /// Closes so that the peer sees a reset. No other call may be under way or follow.
    void Reset();

private:
    friend class TcpListener;
    struct State;

    TcpSocket();

    std::unique_ptr<State> m_state;
};

/// Accepts connections on the loopback address, for the local servers.
class TcpListener {
public:
    /// With port 0 the system chooses one. Throws `SocketError`.
    explicit TcpListener(uint16_t port = 0);
    ~TcpListener();

    uint16_t Port() const;

    /// Waits for the next connection; nothing after the time-out or `Shutdown`.
    std::optional<TcpSocket> Accept(int timeoutMs = TcpSocket::kNoTimeout);
    /// Any thread may call it.
    void Shutdown();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace vokri::engine
