#include "platform/io/WebRequest.h"

#include <fmt/core.h>

#include <atomic>

#include "platform/base/Math.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/File.h"
#include "platform/io/Http.h"

namespace vokri::engine {

/// What the worker shares with the handles.
struct WebRequest::Job {
    std::stop_source stop;
    std::atomic<float> progress = 0;
    std::atomic<bool> done = false;
    HttpResponse response;  ///< The worker's until `done`.

    void Run(const std::string& url, int timeoutSeconds) {
        constexpr std::string_view kFileScheme = "file://";
        try {
            if (url.starts_with(kFileScheme))
                response = {.status = 200, .body = File::Read(url.substr(kFileScheme.size()))};
            else if (url.starts_with('/') || !Contains(url, "://"))
                response = {.status = 200, .body = File::Read(url)};
            else
                response = Download(url, timeoutSeconds);
        } catch (const std::exception& failure) {
            response = {.failure = HttpFailure::Other, .error = failure.what()};
        }
        progress = 1;
        done = true;
    }

    HttpResponse Download(const std::string& url, int timeoutSeconds) {
        const HttpSink sink{.onProgress = [this](int64_t received, int64_t total) {
            if (total > 0) progress = std::min(1.0f, static_cast<float>(received) / static_cast<float>(total));
        }};
        HttpResponse reply =
            Http::Send({.url = url, .totalTimeoutMs = ToInt(timeoutSeconds * 1000.0)}, stop.get_token(), sink);
        if (reply.failure != HttpFailure::None) reply.body = {};
        return reply;
    }
};

/// Shared by the handles alone, so that it knows when the last of them goes.
struct WebRequest::Owner {
    std::shared_ptr<Job> job = std::make_shared<Job>();

    ~Owner() { job->stop.request_stop(); }
};

WebRequest::WebRequest() : m_owner(std::make_shared<Owner>()) {}

WebRequest WebRequest::Get(std::string url, int timeoutSeconds) {
    WebRequest request;
    ThreadPool::Run(
        [job = request.m_owner->job, url = std::move(url), timeoutSeconds] { job->Run(url, timeoutSeconds); });
    return request;
}

WebRequest WebRequest::GetBlocking(std::string url, int timeoutSeconds) {
    WebRequest request;
    request.m_owner->job->Run(url, timeoutSeconds);
    return request;
}

bool WebRequest::IsDone() const {
    return m_owner->job->done;
}

float WebRequest::Progress() const {
    return m_owner->job->progress;
}

bool WebRequest::IsNetworkError() const {
    return Response().failure != HttpFailure::None;
}

bool WebRequest::IsHttpError() const {
    return Status() >= 400;
}

bool WebRequest::Succeeded() const {
    return IsDone() && !IsNetworkError() && !IsHttpError();
}

std::string WebRequest::Error() const {
    return IsHttpError() ? fmt::format("the server answered {} {}", Status(), Response().reason) : Response().error;
}

int WebRequest::Status() const {
    return Response().status;
}

const Bytes& WebRequest::Data() const {
    return Response().body;
}

std::string WebRequest::Text() const {
    return DecodeText(Data());
}

const HttpResponse& WebRequest::Response() const {
    static const HttpResponse* const pending = new HttpResponse;
    return IsDone() ? m_owner->job->response : *pending;
}

}  // namespace vokri::engine
