#pragma once

#include <algorithm>
#include <deque>

#include "platform/base/Bytes.h"
#include "platform/base/OrderedMap.h"
#include "platform/io/Http.h"
#include "platform/scene/Component.h"

namespace vokri {

/// Hears how a request ended. With result 0, `data` is the body; otherwise it is a failure text, and the result is
/// `QoHttpRequest::kNoResponse`, `QoHttpRequest::kUnexpectedStatus` or an `engine::HttpFailure`.
using HttpResultCallback = Delegate<void(int iResult, const Bytes& data)>;

using HttpFormFields = OrderedMap<std::string, std::string>;

/// One request, from being queued to being delivered.
struct HttpReqIterm {
    std::string strMethod;
    std::string url;
    // These two are set by HTTP DNS.
    std::string strIp;
    std::string strHostName;
    HttpResultCallback funcResult;
    HttpFormFields dicPostData;
};

/// Runs GET and form POST requests on the thread pool. Each frame starts at most one, and delivers at most one result,
/// in the order they finish. Destroying the component abandons its requests without a callback. Main thread only.
class QoHttpRequest final : public engine::Component {
public:
    static constexpr int kUnexpectedStatus = -1;  ///< Below 400, but not 200.
    static constexpr int kNoResponse = 406;       ///< The server hung up without a reply.

    static void Describe(engine::Type<QoHttpRequest>& type);

    QoHttpRequest();
    ~QoHttpRequest() override;

    void Get(std::string url, HttpResultCallback funcResult);
    /// The fields are sent as they are, without escaping.
    void Post(std::string url, HttpFormFields dicPostData, HttpResultCallback funcResult);

    /// Seconds to wait for the reply, and for each piece of its body; held to 1 to 10.
    void SetTimeOut(int iTimeout);
    /// Seconds that a whole exchange may take, however its server spaces its bytes; past them it fails as
    /// `engine::HttpFailure::Timeout`. 0 or less, the default, sets no limit. For the requests that start from now on.
    void SetTotalTimeOut(int iSeconds) { m_iTotalTimeout = std::max(iSeconds, 0); }
    /// How many requests may run at once; held to 1 to 10.
    void SetMaxThreadNum(int iNum);
    void SetUseDplus(bool bUseDplus) { m_bUseDplus = bUseDplus; }
    /// A longer reply body fails as `engine::HttpFailure::TooLarge`, before more of it is kept. For the requests that
    /// start from now on.
    void SetMaxReplySize(size_t iBytes) { m_maxReplySize = iBytes; }

private:
    struct Workers;

    void OnFrame() override;

    void Submit(HttpReqIterm request);
    void StartNext();
    void DeliverNext();

    bool m_bUseDplus = true;
    int m_iMaxThreadNum = 1;
    int m_iTimeout = 5;
    int m_iTotalTimeout = 0;
    size_t m_maxReplySize = engine::HttpRequest::kDefaultMaxBodySize;

    std::deque<HttpReqIterm> m_queReq;
    /// Started and not yet delivered, by number. They stay here because a callback may hold handles, which no other
    /// thread may even destroy.
    std::unordered_map<uint64_t, HttpReqIterm> m_started;
    uint64_t m_nextNumber = 0;
    std::shared_ptr<Workers> m_workers;
};

}  // namespace vokri
