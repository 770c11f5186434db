#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vokri::engine {

/// An absolute HTTP or HTTPS URL, split so that its endpoint can be replaced and the rest kept letter for letter.
struct Url {
    std::string scheme;    ///< "http" or "https".
    std::string userInfo;  ///< With its closing "@"; mostly empty.
    std::string host;      ///< In lower case; an IPv6 address keeps its brackets.
    int port = 0;          ///< The one named, or the scheme's default.
    std::string rest;      ///< Path, query and fragment as they were written.

    /// Nothing for another scheme, a bad host or port, or a control character (CR and LF above all) anywhere.
    static std::optional<Url> Parse(std::string_view text);
    /// A URL, or any text given as one, as a log line may carry it: without its query and fragment, which may hold an
    /// account or a token, and cut as any text from outside is.
    static std::string ForLog(std::string_view text);

    /// The host, and the port unless it is the scheme's default.
    std::string Authority() const;
    /// The whole URL with another authority.
    std::string WithAuthority(std::string_view authority) const;
};

}  // namespace vokri::engine
