#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The keys, salts, endpoints and SDK ids of one build of the app. Any thread may read them.
/// Keys, salts and SDK ids are secrets: no log line and no error message may hold one. Endpoints, and the URLs built on
/// them, may be logged.
namespace vokri::engine::Settings {

/// Adds the members of "settings.json" in the package folder: one JSON object of texts, numbers and booleans.
/// A missing file adds nothing; an unreadable one throws `IoError`, an ill-formed one `ContentError`.
void Load(const std::string& packageFolder);

void Set(std::string_view name, std::string value);

std::optional<std::string> Find(std::string_view name);
/// Empty for a setting that is absent.
std::string Get(std::string_view name);
/// Throws `ContentError`, naming the setting, when it is absent or empty.
std::string Require(std::string_view name);
/// A positive whole number, such as a limit, or `fallback` when the setting is absent or empty. Any other value throws
/// `ContentError`, naming the setting, as a limit that was meant but not understood must not fall back unseen.
int64_t GetPositive(std::string_view name, int64_t fallback);

/// Where a setting comes from, for a message that asks to mend it: "catalog_url in /app/package/settings.json", or
/// only its name when no file gave it.
std::string Origin(std::string_view name);

}  // namespace vokri::engine::Settings
