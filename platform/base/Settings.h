#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The keys, salts, endpoints, SDK ids and limits of one build of the app. Any thread may read them.
/// Keys, salts and SDK ids are secrets: no log line and no error message may hold one. Endpoints, and the URLs built on
/// them, may be logged.
namespace vokri::engine::Settings {

/// The bounds that the settings put on what comes from outside. Each is a positive whole number, or its default when
/// the setting is absent or empty. They are checked as the settings are loaded or set, so a limit that was meant but
/// not understood stops the start rather than an exchange, and a worker takes them by value, as they were then.
struct Limits {
    int64_t maxAppPackageSize = int64_t{2} << 30;  ///< "max_app_package_size", in bytes.
    /// "min_free_space": the bytes that a download whose length is not announced leaves free on its file system.
    int64_t minFreeSpace = int64_t{64} << 20;
    int64_t minDownloadRate = 1024;       ///< "min_download_rate", in bytes a second...
    int64_t minDownloadRateSeconds = 30;  ///< ..."min_download_rate_seconds", the time a download may stay below it.
    /// "exchange_timeout_seconds": the time that a lobby message, the resource query or the version text may take.
    int64_t exchangeTimeoutSeconds = 30;
    int64_t maxFileListSize = int64_t{64} << 20;  ///< "max_file_list_size", in bytes.
    int64_t maxFileListEntries = 1'000'000;       ///< "max_file_list_entries".

    /// What either of the two times may be at most; a longer one is held to it, so that it fits in milliseconds.
    static constexpr int64_t kLongestSeconds = 86'400;
};

/// Adds the members of "settings.json" in the package folder: one JSON object of texts, numbers and booleans.
/// A missing file adds nothing; an unreadable one throws `IoError`, an ill-formed one `ContentError`, and so does a
/// limit that is not a positive whole number, naming it and the file. After a throw nothing of the file is taken.
void Load(const std::string& packageFolder);

/// Throws `ContentError`, naming the setting, for a limit that is not a positive whole number, and keeps the old value.
void Set(std::string_view name, std::string value);

std::optional<std::string> Find(std::string_view name);
/// Empty for a setting that is absent.
std::string Get(std::string_view name);
/// Throws `ContentError`, naming the setting, when it is absent or empty.
std::string Require(std::string_view name);
/// As last loaded or set.
Limits GetLimits();

/// Where a setting comes from, for a message that asks to mend it: "catalog_url in /app/package/settings.json", or
/// only its name when no file gave it.
std::string Origin(std::string_view name);

}  // namespace vokri::engine::Settings
