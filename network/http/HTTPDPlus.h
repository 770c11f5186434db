#pragma once

#include "network/socket/GetIpType.h"
#include "platform/base/OrderedMap.h"
#include "platform/io/Url.h"
#include "platform/scene/Component.h"

namespace vokri {

/// Hears the chosen address (empty when the query failed), the URL to request, and the name for its Host header.
using OnHttpDPlusGetArr =
    Delegate<void(const std::string& strIp, const std::string& strUrlNew, const std::string& strHostName)>;

/// What is known about one host.
struct DplusIpInfo {
    std::string hostName;
    std::vector<std::string> ips;  ///< An empty text stands for a failed query.
    int lastTime = 0;              ///< The time stamp of the last addition.
};

/// Resolves the hosts of URLs through an HTTP DNS service, and keeps the answers, failures too, for an hour.
/// A failure leaves the URL as it was, so it never stops a request. Main thread only.
class HTTPDPlus final : public engine::Component {
public:
    static constexpr int IP_CACHE_TIME = 3600;

    // The names of the settings. Without an endpoint, every resolution fails at once.
    static constexpr const char* kEndpointSetting = "http_dns_endpoint";  ///< Such as "http://192.0.2.1".
    static constexpr const char* kKeySetting = "http_dns_key";            ///< 8 ASCII characters.
    static constexpr const char* kAccountSetting = "http_dns_account";

    /// Creates the lasting object on first use.
    static Ref<HTTPDPlus> GetInstance();

    void SetGetIpType(std::shared_ptr<IGetIpType> getIpType) { m_getIpType = std::move(getIpType); }

    /// Calls back once: inside this call when the host is known, else in a later frame, by when the caller may be
    /// gone. Throws `FormatError` for anything but an HTTP or HTTPS URL.
    void GetDPlusIPArr(const std::string& strUrl, OnHttpDPlusGetArr funcResult);

    /// The URL with its own authority, `strAuthority`, replaced; unchanged without an address or a port.
    std::string ChangUrlByIpPort(const std::string& strUrl, const std::string& strAuthority, const std::string& strIp,
                                 int iPort) const;

    /// Sets `strIp` to one of the host's addresses, at random, or on a miss to the host name.
    bool TryGetIpFromCach(const std::string& hostName, std::string& strIp, bool bCheckTime);
    void AddHosts(const std::string& hostName, const std::string& ip);

    /// Seconds since 1970-01-01 08:00 on the local clock.
    static int GetTimeStamp();

    /// Gives lower-case hexadecimal. A failure is logged and gives an empty text.
    static std::string DesEcbPKCS7Encrypt(std::string_view key, std::string_view str);
    /// Empty for a text shorter than 10 characters. Throws for one that does not decrypt.
    static std::string DesEcbPKCS7Decrypt(std::string_view stringToDecrypt, std::string_view sKey);

private:
    Routine GetDPlusIPArrInner(std::string strUrl, engine::Url url, OnHttpDPlusGetArr funcResult);
    /// Calls back if the cache knows the host.
    bool AnswerFromCache(const std::string& strUrl, const engine::Url& url, bool checkTime,
                         const OnHttpDPlusGetArr& funcResult);

    TextMap<DplusIpInfo> m_dicHostIp;
    std::shared_ptr<IGetIpType> m_getIpType;
};

}  // namespace vokri
