/*
 * Runs downloads and package reads as jobs whose results are read through copyable handles. The
 * static functions hand their work to Start, which runs it on the thread pool or at once on the
 * calling thread. Job::Run stores the reply and then sets `done`, and the accessors read the reply
 * only after that. Handles share an Owner, while the worker holds only the Job, so the last handle
 * to go can ask the transfer to stop. Exceptions derived from std::exception become failed
 * replies.
 */
#include "platform/io/WebRequest.h"

#include <fmt/core.h>

#include <atomic>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"
#include "platform/io/Http.h"
#include "platform/io/Url.h"

namespace vokri::engine {
namespace {

/// The path below the package folder, whether `path` starts with that folder or not.
std::optional<std::string> InPackage(std::string_view path) {
    const std::string& root = Application::Get().packageFolder;
    if (root.empty()) return std::nullopt;
    // The slash after the folder's name matters: with the root "/data/pkg", "/data/pkg/a" is cut
    // to "a", but "/data/pkg2/a" stays whole for `Path::Inside` to judge.
    if (path.starts_with(root) && path.substr(root.size()).starts_with('/')) path.remove_prefix(root.size() + 1);
    return Path::Inside(root, path);
}

/// Logs a refusal, on the caller's thread.
bool IsFetchable(const std::string& url) {
    if (Url::Parse(url)) return true;
    Log::Error(fmt::format("Refused to fetch \"{}\": only http and https URLs are fetched", Url::ForLog(url)));
    return false;
}

constexpr size_t kCopyChunk = 256 * 1024;

/// Opened, so that what is read is the file that was checked. Gives its size too.
std::pair<FileStream, size_t> OpenPackageFile(const std::string& path, size_t maxSize) {
    const std::optional<std::string> file = InPackage(path);
    if (!file) throw IoError(fmt::format("{} is not in the app's package", path));
    // The error code keeps this from throwing, so a file that does not exist gets the same message
    // as a folder.
    std::error_code error;
    // A device or a pipe never ends.
    if (!std::filesystem::is_regular_file(*file, error)) throw IoError(fmt::format("{} is no file", *file));
    FileStream stream(*file, FileStream::Mode::Read);
    // Made unsigned so that a negative size turns into a huge one and fails the limit. The limit
    // is a `size_t`, so the cast after the check loses nothing.
    const auto size = static_cast<uint64_t>(stream.Size());
    if (size > maxSize) throw IoError(fmt::format("{} is longer than {} bytes", *file, maxSize));
    return {std::move(stream), static_cast<size_t>(size)};
}

HttpResponse ReadPackageFile(const std::string& path, size_t maxSize) {
    auto [stream, size] = OpenPackageFile(path, maxSize);
    Bytes bytes(size);
    // The buffer is fixed at the checked size, so a file that grows cannot exceed the limit, and
    // one that has shrunk gives a shorter body.
    bytes.resize(stream.Read(bytes));
    return {.status = 200, .body = std::move(bytes)};
}

/// Made on the caller's thread, which takes the download floor of the limits as they are then.
HttpRequest DownloadRequest(std::string url, size_t maxSize, int timeoutSeconds) {
    // Multiplied as a double, because 3,000,000 seconds are 3,000,000,000 milliseconds, more than
    // a 32-bit int holds.
    HttpRequest request{
        .url = std::move(url), .totalTimeoutMs = ToInt(timeoutSeconds * 1000.0), .maxBodySize = maxSize};
    Http::SetDownloadFloor(request, Settings::GetLimits());
    return request;
}

/// Runs `fill`, which writes `file`, and removes the file unless the reply it gives is a success.
template <class Fill>
HttpResponse IntoFile(const std::string& file, Fill fill) {
    try {
        HttpResponse reply = fill();
        // An HTTP error is not thrown: its reply goes back as it is, but the error page written to
        // the file is removed.
        if (reply.failure == HttpFailure::None && reply.status < 400) return reply;
        File::TryRemove(file);
        return reply;
    } catch (...) {
        // The streams local to `fill` are gone by now, as unwinding destroys them first. This also
        // runs when the source could not be opened, so an older file of this name is removed too.
        File::TryRemove(file);
        throw;
    }
}

HttpResponse CopyPackageFile(const std::string& path, const std::string& file, size_t maxSize) {
    return IntoFile(file, [&] {
        auto [from, size] = OpenPackageFile(path, maxSize);
        FileStream to(file, FileStream::Mode::Write);
        // One byte more than the size lets a single read reveal growth in a small file, and gives
        // an empty file a buffer that is not empty.
        Bytes chunk(std::min(kCopyChunk, size + 1));
        // Held to the size that was checked, in case the file grows meanwhile.
        for (size_t copied = 0; const size_t count = from.Read(chunk); copied += count) {
            // Keeps `copied` from passing `size`, so the subtraction cannot wrap. For 300,000
            // bytes the first read may take 262,144, after which anything above 37,856 is refused.
            if (count > size - copied) throw IoError(fmt::format("{} grew while it was read", path));
            to.Write(ByteView(chunk).first(count));
        }
        // Closed before success is reported, so an exception from it still reaches IntoFile, which
        // removes the file.
        to.Close();
        return HttpResponse{.status = 200};
    });
}

}  // namespace

/// What the worker shares with the handles.
struct WebRequest::Job {
    // Requested by Owner and read by the HTTP transfers. Package reads do not look at it and run
    // to their end.
    std::stop_source stop;
    std::atomic<float> progress = 0;
    std::atomic<bool> done = false;
    HttpResponse response;  ///< The worker's until `done`.

    template <class Work>
    void Run(const Work& work) {
        try {
            response = work(*this);
        } catch (const std::exception& failure) {
            response = {.failure = HttpFailure::Other, .error = failure.what()};
        }
        // The order counts: `done` is written last, so whoever sees it set also sees the complete
        // response and a progress of 1. The response must not be touched after that.
        progress = 1;
        done = true;
    }

    HttpResponse Download(const HttpRequest& request) {
        const HttpSink sink{.onProgress = [this](int64_t received, int64_t total) { Report(received, total); }};
        HttpResponse reply = Http::Send(request, stop.get_token(), sink);
        // A piece of a broken transfer must not pass for data. A reply such as 404 is no failure
        // in this sense and keeps its body.
        if (reply.failure != HttpFailure::None) reply.body = {};
        return reply;
    }

    HttpResponse DownloadTo(const HttpRequest& request, const std::string& file) {
        return IntoFile(file, [&] {
            FileStream stream(file, FileStream::Mode::Write);
            // Stays below zero until the head has arrived, which makes Report leave the progress
            // alone.
            int64_t total = -1;
            int64_t received = 0;
            const HttpSink sink{
                .onHead =
                    [&](const HttpResponse& head) {
                        total = head.contentLength;
                        return true;
                    },
                .onBody =
                    [&](ByteView piece) {
                        stream.Write(piece);
                        received += std::ssize(piece);
                        Report(received, total);
                        return true;
                    },
            };
            HttpResponse reply = Http::Send(request, stop.get_token(), sink);
            stream.Close();
            return reply;
        });
    }

private:
    void Report(int64_t received, int64_t total) {
        // An unknown or zero length changes nothing, which also avoids dividing by zero. 50 of 200
        // bytes give 0.25, and a body longer than announced stops at 1.
        if (total > 0) progress = std::min(1.0f, static_cast<float>(received) / static_cast<float>(total));
    }
};

/// Shared by the handles alone, so that it knows when the last of them goes.
struct WebRequest::Owner {
    std::shared_ptr<Job> job = std::make_shared<Job>();

    // The worker may still be running; its own pointer keeps the Job alive until it has finished,
    // and the result is then dropped.
    ~Owner() { job->stop.request_stop(); }
};

WebRequest::WebRequest() : m_owner(std::make_shared<Owner>()) {}

template <class Work>
WebRequest WebRequest::Start(Work work, bool inBackground) {
    // The pool's task takes the Job and never the request itself. Capturing a handle would keep
    // the Owner alive, and dropping the caller's handles would no longer stop anything.
    WebRequest request;
    if (inBackground)
        ThreadPool::Run([job = request.m_owner->job, work = std::move(work)] { job->Run(work); });
    else
        request.m_owner->job->Run(work);
    return request;
}

// The URL is checked before it is moved from. The capture builds the HttpRequest before Start is
// called, so the limits are read on the calling thread.
WebRequest WebRequest::Get(std::string url, size_t maxSize, int timeoutSeconds) {
    // A refusal needs no worker: the client fails such a URL before it sends anything.
    const bool inBackground = IsFetchable(url);
    return Start([request = DownloadRequest(std::move(url), maxSize, timeoutSeconds)](
                     Job& job) { return job.Download(request); },
                 inBackground);
}

WebRequest WebRequest::GetBlocking(std::string url, size_t maxSize, int timeoutSeconds) {
    // Called only for its log line, as the work stays on this thread either way.
    IsFetchable(url);
    const HttpRequest request = DownloadRequest(std::move(url), maxSize, timeoutSeconds);
    // Capturing by reference is fine only because Start finishes the work before it returns.
    return Start([&](Job& job) { return job.Download(request); }, false);
}

WebRequest WebRequest::ReadPackaged(std::string path, size_t maxSize) {
    // Copies the arguments, since the worker may run after this call has returned.
    return Start([=](Job&) { return ReadPackageFile(path, maxSize); }, true);
}

WebRequest WebRequest::ReadPackagedBlocking(std::string path, size_t maxSize) {
    return Start([&](Job&) { return ReadPackageFile(path, maxSize); }, false);
}

WebRequest WebRequest::GetToFile(std::string url, std::string file, size_t maxSize, int timeoutSeconds) {
    const bool inBackground = IsFetchable(url);
    return Start([request = DownloadRequest(std::move(url), maxSize, timeoutSeconds),
                  file = std::move(file)](Job& job) { return job.DownloadTo(request, file); },
                 inBackground);
}

WebRequest WebRequest::CopyPackaged(std::string path, std::string file, size_t maxSize) {
    return Start([=](Job&) { return CopyPackageFile(path, file, maxSize); }, true);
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
    // The reference lives as long as some handle to this request. One taken before the request is
    // done refers to the shared empty reply and never fills, so it has to be fetched again
    // afterwards.
    return Response().body;
}

std::string WebRequest::Text() const {
    return DecodeText(Data());
}

const HttpResponse& WebRequest::Response() const {
    // One empty reply serves every unfinished request, which keeps readers off the response while
    // the worker writes it. It is never deleted, so references to it stay valid during exit.
    static const HttpResponse* const pending = new HttpResponse;
    return IsDone() ? m_owner->job->response : *pending;
}

}  // namespace vokri::engine
