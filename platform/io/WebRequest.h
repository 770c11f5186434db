#pragma once

#include <memory>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri::engine {

struct HttpResponse;

/// Fetches an HTTP or HTTPS URL, or a file of the app's package, into memory, on the thread pool.
///
/// A routine waits for `IsDone`; until then the results read as empty. Copies name the same transfer, which is
/// abandoned when the last of them goes.
class WebRequest {
public:
    /// The most that is read of one file of the package.
    static constexpr size_t kMaxPackagedSize = 256 << 20;

    /// A body longer than `maxSize` is a network error, found before more of it is kept. Any other kind of URL, a
    /// path or a "file://" one above all, is refused with a log line, and the request is done at once with a network
    /// error: URLs come from servers and content, which may not read the device. With `timeoutSeconds` 0, only a
    /// server that falls silent, or sends more slowly than the download floor of the limits as they are at this call
    /// (see `Http::SetDownloadFloor`), is given up on.
    static WebRequest Get(std::string url, size_t maxSize, int timeoutSeconds = 0);
    /// Does the work on the calling thread, so it needs no frames, and returns a request that is done.
    static WebRequest GetBlocking(std::string url, size_t maxSize, int timeoutSeconds = 0);

    /// Reads a regular file inside the package folder, named by its path there or by a path relative to it. Anything
    /// else, and a file longer than `maxSize`, is a network error. Status 200 on success.
    static WebRequest ReadPackaged(std::string path, size_t maxSize = kMaxPackagedSize);
    static WebRequest ReadPackagedBlocking(std::string path, size_t maxSize = kMaxPackagedSize);

    // As `Get` and `ReadPackaged`, but the body goes to `file`, which is created or emptied, and only a piece of it is
    // held in memory at a time. `Data` stays empty. The file holds the whole body once the request has succeeded; after
    // any failure it is gone.
    static WebRequest GetToFile(std::string url, std::string file, size_t maxSize, int timeoutSeconds = 0);
    static WebRequest CopyPackaged(std::string path, std::string file, size_t maxSize = kMaxPackagedSize);

    bool IsDone() const;
    /// From 0 to 1. Stays 0 until the end when the server announces no length.
    float Progress() const;

    /// No complete reply came, it was too long, or the file could not be read.
    bool IsNetworkError() const;
    /// The reply has a status of 400 or above; its body is still there.
    bool IsHttpError() const;
    bool Succeeded() const;
    /// Describes either kind of error.
    std::string Error() const;

    /// 200 for a file that was read; 0 when no reply came.
    int Status() const;
    const Bytes& Data() const;
    /// The body without a leading byte-order mark.
    std::string Text() const;

private:
    struct Job;
    struct Owner;

    WebRequest();
    const HttpResponse& Response() const;
    template <class Work>
    static WebRequest Start(Work work, bool inBackground);

    std::shared_ptr<Owner> m_owner;
};

}  // namespace vokri::engine
