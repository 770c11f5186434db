#pragma once

#include <string>
#include <variant>

namespace vokri {

/// Why a socket is not connected.
struct SocketDetailInfo {
    static constexpr int kAllCandidatesFailed = 805;
    static constexpr int kTunnelRefused = 806;
    static constexpr int kSendFailed = 810;
    static constexpr int kListSendFailed = 811;
    static constexpr int kClosedByPeer = 812;
    static constexpr int kReceiveFailed = 813;

    SocketDetailInfo(std::string content, int reqType, std::string reqHttpStatus, int iErroCode)
        : iErroCode(iErroCode),
          errorContent(std::move(content)),
          reqType(reqType),
          reqHttpStatus(std::move(reqHttpStatus)) {}

    /// One of the codes above, or a socket error: 10053 aborted, 10054 reset by the peer, 10060 timed out.
    int iErroCode;
    std::string errorContent;
    int reqType;
    std::string reqHttpStatus;
};

/// One status event of a socket.
struct SocketStatusInfo {
    static constexpr const char* SOCKET_LINK_SUCCESS = "socketLinkSuccess";
    static constexpr const char* SOCKET_NOT_LINK = "socketNotLink";  ///< The only kind with a `SocketDetailInfo`.
    static constexpr const char* SOCKET_PROXY = "socketProxy";       ///< A connect request turned to its proxies.
    static constexpr const char* SOCKET_NORMAL = "socketNormal";     ///< The proxy state was reset.
    // The game logic knows these two, but the framework never reports them.
    static constexpr const char* SOCKET_ERROR = "socketError";
    static constexpr const char* SUCCESS_D_PLUS = "successDPlus";

    std::string m_strMsgType;
    std::variant<std::string, SocketDetailInfo> m_content;
};

}  // namespace vokri
