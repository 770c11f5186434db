#pragma once

#include <memory>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri::engine {

struct HttpResponse;

/// Fetches an HTTP URL, a "file://" URL or a plain path into memory, on the thread pool.
///
/// A routine waits for `IsDone`; until then the results read as empty. Copies name the same transfer, which is
/// abandoned when the last of them goes.
class WebRequest {
public:
    /// With `timeoutSeconds` 0, only a server that falls silent is given up on.
    static WebRequest Get(std::string url, int timeoutSeconds = 0);
    /// Does the work on the calling thread, so it needs no frames, and returns a request that is done.
    static WebRequest GetBlocking(std::string url, int timeoutSeconds = 0);

    bool IsDone() const;
    /// From 0 to 1. Stays 0 until the end when the server announces no length.
    float Progress() const;

    /// No complete reply came, or the file could not be read.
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

    std::shared_ptr<Owner> m_owner;
};

}  // namespace vokri::engine
