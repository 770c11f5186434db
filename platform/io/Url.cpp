/*
 * Splits an HTTP or HTTPS URL so that its authority can be swapped. Parse lets libcurl judge only
 * the part before the path, and copies the user information and the rest straight from the text,
 * so they are not normalised. WithAuthority puts the pieces together again.
 */
#include "platform/io/Url.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/Text.h"

namespace vokri::engine {
namespace {

std::string Part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    // The flag supplies the scheme's default when the URL names no port.
    if (curl_url_get(url, which, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return {};
    std::string part = ToLower(text);
    curl_free(text);
    return part;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    // Covers the whole text, because libcurl never sees the part kept in `rest`.
    if (std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; })) return std::nullopt;
    const size_t separator = text.find("://");
    if (separator == text.npos) return std::nullopt;
    const size_t start = separator + 3;
    const size_t end = std::min(text.find_first_of("/?#", start), text.size());

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> origin(curl_url(), curl_url_cleanup);
    if (curl_url_set(origin.get(), CURLUPART_URL, std::string(text.substr(0, end)).c_str(), 0) != CURLUE_OK)
        return std::nullopt;

    Url url{.scheme = Part(origin.get(), CURLUPART_SCHEME)};
    if ((url.scheme != "http" && url.scheme != "https") || url.scheme.size() != separator) return std::nullopt;
    const std::string_view authority = text.substr(start, end - start);
    // Without an "@", `rfind` gives `npos`, and adding 1 wraps to 0, which leaves this empty.
    // "me:pw@host" gives "me:pw@".
    url.userInfo = authority.substr(0, authority.rfind('@') + 1);
    url.host = Part(origin.get(), CURLUPART_HOST);
    url.port = std::atoi(Part(origin.get(), CURLUPART_PORT).c_str());
    url.rest = text.substr(end);
    return url;
}

std::string Url::ForLog(std::string_view text) {
    return Log::Excerpt(text.substr(0, text.find_first_of("?#")));
}

std::string Url::Authority() const {
    return port == (scheme == "https" ? 443 : 80) ? host : fmt::format("{}:{}", host, port);
}

std::string Url::WithAuthority(std::string_view authority) const {
    return fmt::format("{}://{}{}{}", scheme, userInfo, authority, rest);
}

}  // namespace vokri::engine
