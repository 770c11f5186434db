/*
 * Wraps the HTTP library so that one handler answers every path. A request is copied, recorded and
 * handed to the handler, and its reply is then streamed in pieces that end where it asks for a cut
 * or a hold. The recorded requests and the release flag are shared by the library's threads and
 * the owner, under one mutex. Listening starts in the constructor, and the destructor ends the
 * holds, the server and its thread.
 */
#include "apps/devserver/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <system_error>

#include "platform/base/Text.h"

namespace vokri::devserver {

namespace {

std::string ListenFailure(uint16_t port, int error) {
    // Zero means that the failed call left no reason in `errno`.
    if (error == EADDRINUSE) return fmt::format("cannot listen on port {}: another program listens on it", port);
    if (error == 0) return fmt::format("cannot listen on port {}", port);
    return fmt::format("cannot listen on port {}: {}", port, std::generic_category().message(error));
}

}  // namespace

// Kept on the heap, so its address, which the library's callbacks hold, stays the same.
struct HttpServer::State {
    Handler handler;
    httplib::Server server;
    int port = 0;
    std::thread listener;

    std::mutex mutex;
    std::vector<Request> requests;
    std::condition_variable onRelease;
    bool released = false;

    void Hold() {
        std::unique_lock lock(mutex);
        // The flag is never reset, so a hold that begins after the release returns at once.
        onRelease.wait(lock, [this] { return released; });
    }

    // Returns a copy, made under the lock, because a later request may move the vector's elements.
    // Of several headers with the same name, one value remains.
    Request Record(const httplib::Request& raw) {
        Request request{raw.method, raw.target, raw.path, {}, raw.body};
        for (const auto& [name, value] : raw.headers) request.headers[engine::ToLower(name)] = value;
        const std::lock_guard lock(mutex);
        return requests.emplace_back(std::move(request));
    }

    void Answer(const httplib::Request& raw, httplib::Response& response) {
        const_cast<httplib::Request&>(raw).ranges.clear();  // or the library would cut the handler's body
        // Shared with the provider below, which the library calls after this function has
        // returned.
        const auto reply = std::make_shared<const Reply>(handler(Record(raw)));
        response.status = reply->status;
        for (const auto& [name, value] : reply->headers) response.set_header(name, value);
        if (reply->body.empty()) return;

        // The library calls this again with a growing offset until the body is complete. With 100
        // bytes, a hold after 30 and a cut after 60, it writes 0 to 30, waits, writes 30 to 60,
        // and then returns false, which ends the connection. A pause that is not set compares as
        // less than any offset and so has no effect.
        const auto provide = [this, reply](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == reply->cutAfter) return false;
            if (offset == reply->holdAfter) Hold();
            size_t end = reply->body.size();
            for (const std::optional<size_t>& pause : {reply->cutAfter, reply->holdAfter})
                if (pause > offset) end = std::min(end, *pause);
            return sink.write(reply->body.data() + offset, end - offset);
        };
        response.set_content_provider(reply->body.size(), "application/octet-stream", provide);
    }
};

std::string HttpServer::Request::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? "" : found->second;
}

HttpServer::HttpServer(Handler handler, uint16_t port) : m_state(std::make_unique<State>()) {
    m_state->handler = std::move(handler);
    httplib::Server& server = m_state->server;
    const auto answer = std::bind_front(&State::Answer, m_state.get());
    // A dot would not match a line break, which a decoded path may contain. The library also sends
    // HEAD requests to the `Get` handler.
    constexpr const char* kAnyPath = R"([\s\S]*)";
    server.Get(kAnyPath, answer).Post(kAnyPath, answer);
    // Each hold blocks one of these threads, so sixteen at once leave none for another request.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_keep_alive_max_count(1);  // stopping would wait for connections that the client keeps open
    // The default lets two servers share a port. Without reusing the address, though, a server started again would
    // find its port blocked for a minute by the connections of the last one.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    const char* address = "127.0.0.1";
    errno = 0;
    // Both ways of binding end in the port or -1. Binding happens before the thread starts, so a
    // failure is thrown to the caller; `errno` was cleared so that an old error is not reported.
    m_state->port = port == 0 ? server.bind_to_any_port(address) : server.bind_to_port(address, port) ? port : -1;
    if (m_state->port < 0) throw std::runtime_error(ListenFailure(port, errno));
    m_state->listener = std::thread([&server] { server.listen_after_bind(); });
    // Stopping a server that is not running yet would do nothing.
    while (!server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    // Must come first, because stopping and joining wait for threads that may be in a hold.
    Release();
    m_state->server.stop();
    m_state->listener.join();
}

uint16_t HttpServer::Port() const {
    return m_state->port;
}

std::string HttpServer::Url(const std::string& target) const {
    return fmt::format("http://127.0.0.1:{}{}", Port(), target);
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

void HttpServer::Hold() const {
    m_state->Hold();
}

void HttpServer::Release() {
    const std::lock_guard lock(m_state->mutex);
    m_state->released = true;
    m_state->onRelease.notify_all();
}

HttpServer::Reply HttpServer::File(const Request& request, const std::string& content) {
    size_t first = 0;
    size_t last = SIZE_MAX;
    // Without an upper bound, `last` keeps its maximum and is cut to the end. For 10 bytes,
    // "bytes=4-" gives bytes 4 to 9 and the header "bytes 4-9/10".
    if (std::sscanf(request.Header("range").c_str(), "bytes=%zu-%zu", &first, &last) < 1) return {.body = content};
    // Also catches empty content, for which the subtraction below would wrap.
    if (first >= content.size()) return {.status = 416};
    last = std::min(last, content.size() - 1);
    return {206,
            content.substr(first, last - first + 1),
            {{"Content-Range", fmt::format("bytes {}-{}/{}", first, last, content.size())}}};
}

}  // namespace vokri::devserver
