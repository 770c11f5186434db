#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vokri::devserver {

/// An HTTP server on the loopback address that answers through one function and records what it was asked.
class HttpServer {
public:
    struct Request {
        std::string method;
        std::string target;                          ///< Path and query as they were sent.
        std::string path;                            ///< Decoded, without the query.
        std::map<std::string, std::string> headers;  ///< By lower-case name.
        std::string body;

        /// Empty when absent.
        std::string Header(const std::string& lowerCaseName) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        // Both announce the whole body. After so many bytes, one hangs up and the other waits for `Release`.
        std::optional<size_t> cutAfter;
        std::optional<size_t> holdAfter;
    };

    /// Runs on the server's threads, several calls at once.
    using Handler = std::function<Reply(const Request&)>;

    /// Listens from now on. With port 0 the system chooses one.
    explicit HttpServer(Handler handler, uint16_t port = 0);
    ~HttpServer();

    uint16_t Port() const;
    /// "http://127.0.0.1:port" followed by `target`.
    std::string Url(const std::string& target = "") const;

    /// In the order of arrival, including those still being answered.
    std::vector<Request> Requests() const;

    /// For a handler that wants to keep the client waiting: blocks until `Release` or the server's end.
    void Hold() const;
    /// Ends every hold, now and from now on.
    void Release();

    /// What a static file server answers: 200, or 206 or 416 to a request with a range.
    static Reply File(const Request& request, const std::string& content);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace vokri::devserver
