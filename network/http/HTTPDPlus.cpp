/*
 * Finds addresses for a URL's host with an encrypted HTTP query and puts one of them into the URL.
 * A request is first answered from the host cache; on a miss, a routine queries the service,
 * stores the outcome and answers from the cache in its turn. A failed query is stored as an empty
 * address, so the second lookup still finds an entry and the callback runs with the URL unchanged.
 */
#include "network/http/HTTPDPlus.h"

#include <fmt/core.h>

#include "platform/base/Clock.h"
#include "platform/base/Number.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/Crypto.h"
#include "platform/io/WebRequest.h"
#include "platform/scene/World.h"

namespace vokri {
using namespace engine;

namespace {

constexpr int kQueryTimeoutSeconds = 5;
/// The hexadecimal cipher text of a few addresses.
constexpr size_t kMaxAnswerSize = 4096;
constexpr size_t kShortestAddress = 9;
constexpr size_t kShortestCipherText = 10;

/// Empty when no query can be made.
std::string QueryUrl(const std::string& host) {
    std::string endpoint = Settings::Get(HTTPDPlus::kEndpointSetting);
    if (endpoint.empty()) return {};
    // The path below brings its own slash.
    if (endpoint.ends_with('/')) endpoint.pop_back();
    const std::string name = HTTPDPlus::DesEcbPKCS7Encrypt(Settings::Get(HTTPDPlus::kKeySetting), host);
    if (name.empty()) return {};
    return fmt::format("{}/d?dn={}&id={}", endpoint, name, Settings::Get(HTTPDPlus::kAccountSetting));
}

std::vector<std::string> AddressesIn(const WebRequest& reply) {
    if (reply.IsNetworkError()) {
        Log::Info("GetDPlusIPArrInner error:" + reply.Error());
        return {};
    }
    // A reply that does not decrypt throws. Caught here, it becomes an empty list like a network
    // error, and the waiting routine goes on to its callback.
    try {
        // The cipher text comes first and the key second, the reverse of DesEcbPKCS7Encrypt.
        const std::string list = HTTPDPlus::DesEcbPKCS7Decrypt(reply.Text(), Settings::Get(HTTPDPlus::kKeySetting));
        std::vector<std::string> parts = Split(list, ';');
        // A part goes into URLs, so it must be an address and nothing more.
        std::erase_if(parts,
                      [](const std::string& part) { return part.size() < kShortestAddress || !FamilyOfAddress(part); });
        return parts;
    } catch (const std::exception& failure) {
        Log::Info("res:");
        Log::Info(failure.what());
        return {};
    }
}

}  // namespace

Ref<HTTPDPlus> HTTPDPlus::GetInstance() {
    // The reference is allocated with new and never deleted, so no destructor runs for it at exit.
    static Ref<HTTPDPlus>& g_httpDPlus = *new Ref<HTTPDPlus>;
    if (!g_httpDPlus) {
        const Ref<SceneObject> object = SceneObject::Create("HTTPDPlus");
        object->KeepAcrossScenes();
        g_httpDPlus = object->AddComponent<HTTPDPlus>();
    }
    return g_httpDPlus;
}

void HTTPDPlus::GetDPlusIPArr(const std::string& strUrl, OnHttpDPlusGetArr funcResult) {
    const std::optional<Url> url = Url::Parse(strUrl);
    if (!url) throw FormatError("HTTPDPlus.GetDPlusIPArr: not a valid HTTP or HTTPS URL: " + strUrl);
    // With the age check on, an expired entry is erased here and the host is queried again.
    if (!AnswerFromCache(strUrl, *url, true, funcResult))
        StartRoutine(GetDPlusIPArrInner(strUrl, *url, std::move(funcResult)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the co_await.
Routine HTTPDPlus::GetDPlusIPArrInner(std::string strUrl, Url url, OnHttpDPlusGetArr funcResult) {
    std::vector<std::string> addresses;
    if (const std::string query = QueryUrl(url.host); !query.empty()) {
        const WebRequest request = WebRequest::Get(query, kMaxAnswerSize, kQueryTimeoutSeconds);
        co_await request;
        addresses = AddressesIn(request);
    }
    // The empty text gives a failed query an entry of its own. Without it the lookup below could
    // miss, and the callback would not be called.
    if (addresses.empty()) addresses.emplace_back();
    for (const std::string& address : addresses) AddHosts(url.host, address);
    AnswerFromCache(strUrl, url, false, funcResult);
}

bool HTTPDPlus::AnswerFromCache(const std::string& strUrl, const Url& url, bool checkTime,
                                const OnHttpDPlusGetArr& funcResult) {
    std::string address;
    if (!TryGetIpFromCach(url.host, address, checkTime)) return false;
    funcResult(address, ChangUrlByIpPort(strUrl, url.Authority(), address, url.port), url.host);
    return true;
}

std::string HTTPDPlus::ChangUrlByIpPort(const std::string& strUrl, const std::string& strAuthority,
                                        const std::string& strIp, int iPort) const {
    const std::optional<Url> url = Url::Parse(strUrl);
    if (strIp.size() < 2 || iPort <= 0 || !url || !EqualsIgnoreCase(url->Authority(), strAuthority)) return strUrl;

    std::string mapped = strIp;
    AddressFamily family = AddressFamily::IPv4;
    // The mapped text is used only if the family comes back as IPv6. Without a mapper the family
    // stays IPv4 and strIp is used as given.
    if (m_getIpType) m_getIpType->GetIPType(strIp, ToText(iPort), mapped, family);
    return url->WithAuthority(
        fmt::format("{}:{}", AddressAsHost(family == AddressFamily::IPv6 ? mapped : strIp), iPort));
}

bool HTTPDPlus::TryGetIpFromCach(const std::string& hostName, std::string& strIp, bool bCheckTime) {
    const auto entry = m_dicHostIp.find(hostName);
    strIp = hostName;
    if (entry == m_dicHostIp.end()) return false;
    const DplusIpInfo& info = entry->second;
    // Widened to 64 bits so that the subtraction cannot overflow. An entry stamped 1000 still
    // counts at 4600 and is erased at 4601.
    if (bCheckTime && int64_t{GetTimeStamp()} - info.lastTime > IP_CACHE_TIME) {
        m_dicHostIp.erase(entry);
        return false;
    }
    // The list has at least one element, since entries are created only in AddHosts, which adds an
    // address at once.
    strIp = info.ips[Random::Range(0, static_cast<int>(info.ips.size()))];
    return true;
}

// Appends without looking for duplicates, so an address added twice is twice as likely to be
// picked. The new time stamp also renews the addresses the host already had.
void HTTPDPlus::AddHosts(const std::string& hostName, const std::string& ip) {
    Log::Info(fmt::format("dplus AddHosts<{},{}>", hostName, ip));
    DplusIpInfo& info = m_dicHostIp[hostName];
    info.hostName = hostName;
    info.ips.push_back(ip);
    info.lastTime = GetTimeStamp();
}

int HTTPDPlus::GetTimeStamp() {
    const int64_t elapsed = Clock::LocalNow().ToMilliseconds() - DateTime{.hour = 8}.ToMilliseconds();
    // Adding 500 rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
    return static_cast<int>((elapsed + 500) / 1000);
}

std::string HTTPDPlus::DesEcbPKCS7Encrypt(std::string_view key, std::string_view str) {
    try {
        return ToHex(Des::Encrypt(AsBytes(key), AsBytes(str)));
    } catch (const CryptoError& failure) {
        // The empty result makes QueryUrl give up, so the host ends up with a failed entry.
        Log::Error(fmt::format("HTTPDPlus.DesEcbPKCS7Encrypt error str=>{} message=>{}", str, failure.what()));
        return {};
    }
}

std::string HTTPDPlus::DesEcbPKCS7Decrypt(std::string_view stringToDecrypt, std::string_view sKey) {
    if (stringToDecrypt.size() < kShortestCipherText) return {};
    // An odd last character is dropped: 17 characters are read as 16, which make 8 bytes, one DES
    // block.
    const std::optional<Bytes> cipher = FromHex(stringToDecrypt.substr(0, stringToDecrypt.size() / 2 * 2));
    if (!cipher) throw FormatError("the cipher text is not hexadecimal");
    return DecodeUtf8(Des::Decrypt(AsBytes(sKey), *cipher));
}

}  // namespace vokri
