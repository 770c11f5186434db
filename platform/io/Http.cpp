#include "platform/io/Http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/io/Url.h"

namespace vokri::engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr long kMaxRedirects = 20;
constexpr long kReceiveBufferSize = 256 * 1024;

template <class Handle, auto Release>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { Release(handle); })>;
using Session = Owned<CURLM, curl_multi_cleanup>;
using TextList = Owned<curl_slist, curl_slist_free_all>;

std::atomic<int> g_connectionLimit = 16;

struct Authorities {
    std::mutex mutex;
    std::string pemFile;
};

Authorities& GetAuthorities() {
    static Authorities* const authorities = new Authorities;
    return *authorities;
}

/// A session keeps the connections of its past requests open, and serves one thread at a time.
class SessionPool {
public:
    static SessionPool& Get() {
        static SessionPool* const pool = new SessionPool;
        return *pool;
    }

    Session Take() {
        const std::lock_guard lock(m_mutex);
        if (m_idle.empty()) return Session(curl_multi_init());
        Session session = std::move(m_idle.back());
        m_idle.pop_back();
        return session;
    }

    void Return(Session session) {
        const std::lock_guard lock(m_mutex);
        if (std::ssize(m_idle) < g_connectionLimit) m_idle.push_back(std::move(session));
    }

private:
    SessionPool() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    std::mutex m_mutex;
    std::vector<Session> m_idle;
};

HttpFailure Classify(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return HttpFailure::NameResolution;
        case CURLE_COULDNT_CONNECT: return HttpFailure::Connect;
        case CURLE_RECV_ERROR: return HttpFailure::Receive;
        case CURLE_SEND_ERROR: return HttpFailure::Send;
        case CURLE_TOO_MANY_REDIRECTS: return HttpFailure::Protocol;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return HttpFailure::ConnectionClosed;
        case CURLE_PEER_FAILED_VERIFICATION: return HttpFailure::Trust;
        case CURLE_SSL_CONNECT_ERROR: return HttpFailure::SecureChannel;
        // The request's own scheme is known to be good, so this is a reply that is not HTTP or redirects away from it.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY: return HttpFailure::ProtocolViolation;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        default: return HttpFailure::Other;
    }
}

std::string EscapeForWire(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        if (c == ' ' || c >= 0x80)
            escaped += fmt::format("%{:02X}", c);
        else
            escaped += c;
    }
    return escaped;
}

/// Where a redirect from `base` to `location` leads, or "" when that is no URL.
std::string Resolve(const char* base, std::string_view location) {
    const Owned<CURLU, curl_url_cleanup> url(curl_url());
    char* text = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, std::string(location).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return {};
    std::string resolved = text;
    curl_free(text);
    return resolved;
}

void Append(TextList& list, const std::string& line) {
    list.reset(curl_slist_append(list.release(), line.c_str()));
}

/// One request and its reply.
class Exchange {
public:
    Exchange(const HttpRequest& request, std::stop_token stop, const HttpSink& sink)
        : m_request(request), m_stop(std::move(stop)), m_sink(sink) {}

    HttpResponse Run() && {
        if (SetTarget()) {
            SetOptions();
            Transfer();
            SessionPool::Get().Return(std::move(m_session));
        } else {
            Fail(HttpFailure::Other, "not a valid HTTP or HTTPS URL");
        }
        if (m_thrown) std::rethrow_exception(m_thrown);
        return std::move(m_response);
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(m_handle.get(), option, value);
    }

    bool SetTarget() {
        std::optional<Url> url = Url::Parse(m_request.url);
        if (!url) return false;
        url->rest = EscapeForWire(url->rest);
        if (!m_request.host.empty()) {
            // The URL gets the name, for the certificate's sake, and only the connection goes to the address.
            const std::optional<Url> named = Url::Parse("http://" + m_request.host);
            if (!named || !named->rest.empty() || !named->userInfo.empty()) return false;
            Append(m_routes, fmt::format("{0}:{1}:{2}:{1}", named->host, url->port, url->host));
            Append(m_headers, "Host: " + m_request.host);
            url->host = named->host;
        }
        m_secure = url->scheme == "https";
        Set(CURLOPT_URL, url->WithAuthority(url->Authority()).c_str());
        Set(CURLOPT_CONNECT_TO, m_routes.get());
        return true;
    }

    void SetOptions() {
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // a stop does not wait for a name lookup
        Set(CURLOPT_PROXY, "");
        Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Deploying behind HTTPS would mean nothing if a reply could send the request on in plain text.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, m_secure ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_TIMEOUT_MS, long{m_request.totalTimeoutMs});
        if (m_request.lowestRate > 0 && m_request.lowRateSeconds > 0) {
            Set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(m_request.lowestRate));
            Set(CURLOPT_LOW_SPEED_TIME, long{m_request.lowRateSeconds});
        }
        if (const std::lock_guard lock(GetAuthorities().mutex); !GetAuthorities().pemFile.empty())
            Set(CURLOPT_CAINFO, GetAuthorities().pemFile.c_str());  // copied by the library
        Set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        Set(CURLOPT_HEADERFUNCTION, &Receive<&Exchange::OnHeaderLine>);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive<&Exchange::OnBody>);
        Set(CURLOPT_WRITEDATA, this);

        if (m_request.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
        if (m_request.method == HttpMethod::Post) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
            Set(CURLOPT_POSTFIELDS, m_request.body.data());
            Append(m_headers, "Content-Type: " + m_request.contentType);  // left out when empty
            Append(m_headers, "Expect:");
        }
        if (const auto& range = m_request.range) {
            const std::string last = range->last ? std::to_string(*range->last) : "";
            Append(m_headers, fmt::format("Range: bytes={}-{}", range->first, last));
        }
        Set(CURLOPT_HTTPHEADER, m_headers.get());
    }

    void Transfer() {
        CURLM* const session = m_session.get();
        const std::stop_callback wake(m_stop, [session] { curl_multi_wakeup(session); });
        m_deadline = SteadyClock::now() + milliseconds(m_request.responseTimeoutMs);
        curl_multi_add_handle(session, m_handle.get());
        while (Advance()) {
            const auto left = std::chrono::ceil<milliseconds>(m_deadline - SteadyClock::now());
            curl_multi_poll(session, nullptr, 0, std::max<int>(left.count(), 0), nullptr);
        }
        curl_multi_remove_handle(session, m_handle.get());
    }

    /// Does what can be done without waiting, and returns whether the exchange goes on.
    bool Advance() {
        if (m_stop.stop_requested()) return Cancel();
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(m_session.get(), &count); code != CURLM_OK)
            return Fail(HttpFailure::Other, curl_multi_strerror(code));
        if (const CURLMsg* end = curl_multi_info_read(m_session.get(), &count)) {
            if (const CURLcode code = end->data.result; code != CURLE_OK)
                return Fail(Classify(code), curl_easy_strerror(code));
            if (m_response.status == 0) return Fail(HttpFailure::ConnectionClosed, "the reply ends within its head");
            return false;
        }
        return SteadyClock::now() < m_deadline || Fail(HttpFailure::Timeout, "the request timed out");
    }

    /// Exceptions must not pass through the library, so they wait in `m_thrown`.
    template <bool (Exchange::*Handler)(std::string_view)>
    static size_t Receive(char* data, size_t, size_t size, void* context) {
        Exchange& self = *static_cast<Exchange*>(context);
        try {
            if ((self.*Handler)({data, size})) return size;
        } catch (...) {
            self.m_thrown = std::current_exception();
        }
        return CURL_WRITEFUNC_ERROR;
    }

    bool OnHeaderLine(std::string_view line) {
        if (m_response.status != 0) return true;  // a trailer
        while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) return OnEndOfHead();
        if (line.starts_with("HTTP/")) {
            const size_t afterStatus = line.find(' ', line.find(' ') + 1);
            m_reason = afterStatus == line.npos ? "" : line.substr(afterStatus + 1);
        }
        return true;
    }

    bool OnEndOfHead() {
        long status = 0;
        curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status < 200) return true;  // another head follows
        if (status / 100 == 3 && !Header("Location").empty()) return MayFollow(Header("Location"));

        m_response.status = status;
        m_response.reason = m_reason;
        m_response.contentLength = Number(Header("Content-Length"), "").value_or(-1);
        m_response.rangeStart = Number(Header("Content-Range"), "bytes ");
        if (m_request.method != HttpMethod::Head && m_response.contentLength > 0 &&
            static_cast<uint64_t>(m_response.contentLength) > m_request.maxBodySize)
            return TooLarge();
        return GoOnIf(!m_sink.onHead || m_sink.onHead(m_response));
    }

    /// The library refuses such a redirect too, but this one says where it would have led.
    bool MayFollow(std::string_view location) {
        if (!m_secure) return true;
        char* current = nullptr;
        curl_easy_getinfo(m_handle.get(), CURLINFO_EFFECTIVE_URL, &current);
        const std::string target = Resolve(current, location);
        const std::optional<Url> next = Url::Parse(target);
        if (next && next->scheme == "https") return true;
        Log::Error(
            fmt::format("Refused to follow a redirect from \"{}\" to \"{}\": a request that starts on https "
                        "stays on https",
                        Url::ForLog(current ? current : ""), Url::ForLog(target.empty() ? location : target)));
        return Fail(HttpFailure::ProtocolViolation, "the reply redirects from https to another scheme");
    }

    bool OnBody(std::string_view piece) {
        if (piece.size() > m_request.maxBodySize - m_received) return TooLarge();
        m_received += piece.size();
        if (m_sink.onBody) return GoOnIf(!m_stop.stop_requested() && m_sink.onBody(AsBytes(piece)));
        const ByteView bytes = AsBytes(piece);
        m_response.body.insert(m_response.body.end(), bytes.begin(), bytes.end());
        if (m_sink.onProgress) m_sink.onProgress(std::ssize(m_response.body), m_response.contentLength);
        return GoOnIf(true);
    }

    bool TooLarge() {
        return Fail(HttpFailure::TooLarge, fmt::format("the reply is longer than {} bytes", m_request.maxBodySize));
    }

    std::string_view Header(const char* name) const {
        curl_header* header = nullptr;
        return curl_easy_header(m_handle.get(), name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : "";
    }

    static std::optional<int64_t> Number(std::string_view text, std::string_view prefix) {
        int64_t value = -1;
        if (text.starts_with(prefix)) std::from_chars(text.data() + prefix.size(), text.data() + text.size(), value);
        return value >= 0 ? std::optional(value) : std::nullopt;
    }

    /// The time that the sink took does not count as the server's silence.
    bool GoOnIf(bool wanted) {
        m_deadline = SteadyClock::now() + milliseconds(m_request.readTimeoutMs);
        return wanted || Cancel();
    }

    bool Cancel() { return Fail(HttpFailure::Cancelled, "the request was cancelled"); }

    /// Keeps the first failure, as later ones only follow from it.
    bool Fail(HttpFailure failure, std::string_view text) {
        if (m_response.failure == HttpFailure::None) {
            m_response.failure = failure;
            m_response.error = text;
        }
        return false;
    }

    const HttpRequest& m_request;
    const std::stop_token m_stop;
    const HttpSink& m_sink;

    Session m_session = SessionPool::Get().Take();
    TextList m_headers;
    TextList m_routes;
    Owned<CURL, curl_easy_cleanup> m_handle{curl_easy_init()};

    bool m_secure = false;
    SteadyClock::time_point m_deadline;
    std::string m_reason;
    size_t m_received = 0;  ///< Of the body.
    HttpResponse m_response;
    std::exception_ptr m_thrown;
};

}  // namespace

HttpResponse Http::Send(const HttpRequest& request, std::stop_token stop, const HttpSink& sink) {
    return Exchange(request, std::move(stop), sink).Run();
}

void Http::SetConnectionLimit(int limit) {
    g_connectionLimit = limit;
}

void Http::SetDownloadFloor(HttpRequest& request, const Settings::Limits& limits) {
    request.lowestRate = limits.minDownloadRate;
    request.lowRateSeconds = static_cast<int>(limits.minDownloadRateSeconds);  // held to a day
}

void Http::SetCertificateAuthorities(std::string pemFile) {
    const std::lock_guard lock(GetAuthorities().mutex);
    GetAuthorities().pemFile = std::move(pemFile);
}

}  // namespace vokri::engine
