#pragma once

#include <string>

#include "platform/base/Event.h"

namespace vokri {

/// How the base URL of a content module is found: by asking the resource query, or, on a tester's custom resource
/// server, by rule. That server has no global resource id, and is reached without HTTP DNS and without resuming.
struct ResourceQuery {
    static ResourceQuery For(std::string_view module, int version);
    /// "android", followed by the resource server that a tester has chosen, if any: "android_b".
    static std::string PlatformName();

    /// Sets the switches of a `NetResTool`, or of anything with the same setters, to suit the server.
    template <class Updater>
    void Configure(Updater& updater) const {
        updater.SetUseDplus(useDplus);
        if (isCustom) updater.SetBreakResume(false, false);
    }

    /// With code 0 the text is the base URL. For a custom server this answers inside the call, after clearing the
    /// app information's `bNeedResGlobalRid`; otherwise later, by when the caller may be gone.
    void Send(Delegate<void(int iCode, const std::string& strInfo)> onAnswer) const;

    /// "Custom" or "Concat", as the log calls the two ways.
    std::string_view Kind() const { return isCustom ? "Custom" : "Concat"; }

    std::string url;  ///< Of the query, or the custom server's base URL itself.
    bool isCustom = false;
    bool useDplus = false;
};

}  // namespace vokri
