#include "network/http/QoHttpRequest.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>

#include "network/http/HTTPDPlus.h"
#include "platform/base/Math.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadPool.h"
#include "platform/io/Http.h"
#include "platform/scene/World.h"

namespace vokri {
using namespace engine;

namespace {

struct Outcome {
    int iResult = 0;
    Bytes data;
};

Outcome Failure(HttpFailure kind, std::string_view text) {
    return {static_cast<int>(kind), ToBytes(text)};
}

std::string StatusName(int status) {
    constexpr std::pair<int, const char*> kNames[] = {
        {201, "Created"},         {202, "Accepted"},        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},       {205, "ResetContent"},    {206, "PartialContent"},
        {207, "MultiStatus"},     {208, "AlreadyReported"}, {226, "IMUsed"},
        {300, "MultipleChoices"}, {304, "NotModified"}};
    for (const auto& [code, name] : kNames)
        if (code == status) return name;
    return std::to_string(status);
}

Outcome Judge(HttpResponse response) {
    if (response.status >= 400)
        return Failure(HttpFailure::Protocol,
                       fmt::format("the server answered {} {}", response.status, response.reason));
    if (response.failure == HttpFailure::ConnectionClosed && response.status == 0)
        return {QoHttpRequest::kNoResponse, ToBytes("无法连接网络")};
    if (response.failure != HttpFailure::None) return Failure(response.failure, response.error);
    if (response.status != 200)
        return {QoHttpRequest::kUnexpectedStatus, ToBytes("StatusCode" + StatusName(response.status))};
    return {0, std::move(response.body)};
}

Outcome Perform(const HttpRequest& request, std::stop_token stop) {
    try {
        return Judge(Http::Send(request, std::move(stop)));
    } catch (const std::exception& failure) {
        return Failure(HttpFailure::Other, failure.what());
    }
}

HttpRequest ToHttpRequest(const HttpReqIterm& item, int timeoutSeconds, int totalSeconds, size_t maxReplySize) {
    HttpRequest request{.url = item.url, .totalTimeoutMs = ToInt(totalSeconds * 1000.0), .maxBodySize = maxReplySize};
    request.responseTimeoutMs = request.readTimeoutMs = timeoutSeconds * 1000;
    if (item.strHostName.size() > 1) request.host = item.strHostName;
    if (item.strMethod == "POST") {
        std::vector<std::string> fields;
        for (const auto& [key, value] : item.dicPostData) fields.push_back(key + "=" + value);
        request.method = HttpMethod::Post;
        request.contentType = "application/x-www-form-urlencoded;charset=utf-8";
        request.body = Join(fields, "&");
    }
    return request;
}

}  // namespace

/// All that the workers share with the component, which they may outlive.
struct QoHttpRequest::Workers {
    std::stop_source stop;
    std::mutex mutex;
    int m_iTreadNum = 0;
    std::deque<std::pair<uint64_t, Outcome>> m_queRes;
};

void QoHttpRequest::Describe(Type<QoHttpRequest>& type) {
    type.Base<Component>().Field("m_bUseDplus", &QoHttpRequest::m_bUseDplus);
}

QoHttpRequest::QoHttpRequest() : m_workers(std::make_shared<Workers>()) {}

QoHttpRequest::~QoHttpRequest() {
    m_workers->stop.request_stop();
}

void QoHttpRequest::Get(std::string url, HttpResultCallback funcResult) {
    Submit({.strMethod = "GET", .url = std::move(url), .funcResult = std::move(funcResult)});
}

void QoHttpRequest::Post(std::string url, HttpFormFields dicPostData, HttpResultCallback funcResult) {
    Submit({.strMethod = "POST",
            .url = std::move(url),
            .funcResult = std::move(funcResult),
            .dicPostData = std::move(dicPostData)});
}

void QoHttpRequest::SetTimeOut(int iTimeout) {
    m_iTimeout = std::clamp(iTimeout, 1, 10);
}

void QoHttpRequest::SetMaxThreadNum(int iNum) {
    m_iMaxThreadNum = std::clamp(iNum, 1, 10);
}

void QoHttpRequest::Submit(HttpReqIterm request) {
    // A bad URL skips the resolver, and fails in its turn like any other request.
    if (!m_bUseDplus || !Url::Parse(request.url)) return m_queReq.push_back(std::move(request));

    const auto enqueue = [self = Ref(this), request](const std::string& address, const std::string& url,
                                                     const std::string& host) {
        if (!self) return;
        HttpReqIterm& resolved = self->m_queReq.emplace_back(request);
        resolved.url = url;
        resolved.strIp = address;
        resolved.strHostName = host;
    };
    HTTPDPlus::GetInstance()->GetDPlusIPArr(request.url, enqueue);
}

void QoHttpRequest::OnFrame() {
    if (!m_queReq.empty()) StartNext();
    if (!m_started.empty()) DeliverNext();
}

void QoHttpRequest::StartNext() {
    const std::lock_guard lock(m_workers->mutex);
    if (m_workers->m_iTreadNum >= m_iMaxThreadNum) return;

    const uint64_t number = m_nextNumber++;
    ThreadPool::Run([workers = m_workers, number,
                     request = ToHttpRequest(m_queReq.front(), m_iTimeout, m_iTotalTimeout, m_maxReplySize)] {
        Outcome outcome = Perform(request, workers->stop.get_token());
        const std::lock_guard lock(workers->mutex);
        workers->m_queRes.emplace_back(number, std::move(outcome));
        --workers->m_iTreadNum;
    });
    ++m_workers->m_iTreadNum;
    m_started.emplace(number, std::move(m_queReq.front()));
    m_queReq.pop_front();
}

void QoHttpRequest::DeliverNext() {
    std::unique_lock lock(m_workers->mutex);
    if (m_workers->m_queRes.empty()) return;
    auto [number, outcome] = std::move(m_workers->m_queRes.front());
    m_workers->m_queRes.pop_front();
    lock.unlock();

    const HttpReqIterm request = std::move(m_started.extract(number).mapped());
    request.funcResult(outcome.iResult, outcome.data);
}

}  // namespace vokri
