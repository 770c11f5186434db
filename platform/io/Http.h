#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/base/Bytes.h"
#include "platform/base/Settings.h"

namespace vokri::engine {

enum class HttpMethod { Get, Head, Post };

/// Why an exchange did not complete. The numbers are the result codes that the game logic knows.
enum class HttpFailure {
    None = 0,
    NameResolution = 1,
    Connect = 2,
    Receive = 3,
    Send = 4,
    Cancelled = 6,
    Protocol = 7,          ///< Too many redirects. Callers that take a status of 400 or above as a failure use it too.
    ConnectionClosed = 8,  ///< The server hung up before its reply (the status is 0) or in the middle of the body.
    Trust = 9,
    SecureChannel = 10,
    ProtocolViolation = 11,
    Timeout = 14,
    Other = 16,     ///< Among others, a URL that cannot be parsed or has another scheme.
    TooLarge = 17,  ///< The body is longer than the request allows.
};

/// The bytes from `first` to `last`, both included; without `last`, to the end.
struct HttpRange {
    int64_t first = 0;
    std::optional<int64_t> last;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// Spaces and characters outside ASCII in the path and query are percent-encoded for the wire.
    std::string url;
    /// For a URL that holds a bare address: the server's name. It is sent as the Host header and the certificate must
    /// be valid for it. A redirect to another host drops it.
    std::string host;
    std::optional<HttpRange> range;
    std::string contentType;
    std::string body;

    int responseTimeoutMs = 30'000;  ///< From the start until the head of the reply is complete.
    int readTimeoutMs = 30'000;      ///< The longest silence within the body.
    int totalTimeoutMs = 0;          ///< For the whole exchange; 0 sets no limit.
    /// A transfer that moves fewer than `lowestRate` bytes a second for `lowRateSeconds` on end fails as `Timeout`:
    /// what a server drips just inside the read time-out ends too. 0 in either sets no floor.
    int64_t lowestRate = 0;
    int lowRateSeconds = 0;
    /// Limits the body, collected in memory or handed to a sink: one that is announced or grows past it fails as
    /// `TooLarge` before more of it is kept. Each reader sets what fits it; the default is the most that any reply
    /// held in memory needs.
    size_t maxBodySize = kDefaultMaxBodySize;

    static constexpr size_t kDefaultMaxBodySize = 64 << 20;
};

struct HttpResponse {
    /// Any status, 4xx and 5xx included, is a completed exchange.
    HttpFailure failure = HttpFailure::None;
    std::string error;  ///< Describes the failure, without naming the server.

    int status = 0;                     ///< Of the reply after redirects; 0 when none came.
    std::string reason;                 ///< "Not Found"
    int64_t contentLength = -1;         ///< As announced; -1 when it was not.
    std::optional<int64_t> rangeStart;  ///< Where a partial reply says that its body belongs.
    Bytes body;
};

/// Takes a reply piece by piece, on the thread that sends the request. Returning false ends the exchange as
/// `Cancelled`, with the status kept. What a function throws ends it too, and reaches the caller of `Send`.
struct HttpSink {
    /// Called once, before any of the body, also when there is none.
    std::function<bool(const HttpResponse& head)> onHead;
    /// When set, the body is not collected in the response.
    std::function<bool(ByteView piece)> onBody;
    /// Follows a body that is being collected. `total` is -1 when it was not announced.
    std::function<void(int64_t received, int64_t total)> onProgress;
};

/// The blocking HTTP client, for any number of threads at once. It follows redirects (to HTTP and HTTPS only; from a
/// request that starts on HTTPS, to HTTPS only), verifies certificates, uses no proxy, hands bodies over as they were
/// sent, and keeps connections open for later requests.
namespace Http {

/// A stop request, from any thread, ends the exchange at once as `Cancelled`.
HttpResponse Send(const HttpRequest& request, std::stop_token stop = {}, const HttpSink& sink = {});

/// How many connections to one host stay open between requests. Requests never wait for each other.
void SetConnectionLimit(int limit);

/// Gives a download the lowest transfer rate of the limits: `minDownloadRate` bytes a second, below which it may stay
/// for `minDownloadRateSeconds`.
void SetDownloadFloor(HttpRequest& request, const Settings::Limits& limits);

/// Trusts only the certificate authorities in this PEM file from now on, instead of the system's: for servers under
/// an authority of their own. Empty goes back to the system's.
void SetCertificateAuthorities(std::string pemFile);

}  // namespace Http

}  // namespace vokri::engine
