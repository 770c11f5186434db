#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"

namespace vokri::engine {
class Regex;
}

/// The engine's preference store, mirrored into an INI file on external storage so that values survive a reinstall.
/// Writes go to both and reads ask the mirror first. Without usable storage, or before `Init`, the engine's store works
/// alone. Nothing is kept until `Save`. Main thread only.
namespace vokri::MyPlayerPrefs {

/// What `Init` needs to know of the app.
struct AppInfo {
    bool bCloud = false;
    std::string strCloudConfig;  ///< JSON.
    int iVersionNum = 0;
};

/// Filled by the lobby logic layer. Without it, the app counts as no cloud build.
Delegate<AppInfo()>& AppInfoHook();

/// Loads the mirror afresh. On a cloud build, where a device serves one player after another, it first forgets the
/// logins and the identity, and then takes the identity from the cloud configuration. A mirror file that is anything
/// but a regular file of at most 8 MiB, or is reached through a link, is logged and left as it is, with the mirror
/// closed.
void Init();
/// Replaces the mirror file in one step, and logs a failure. An entry that the file format cannot hold, such as a text
/// with a line break, is left to the engine's store.
void Save();

void SetInt(std::string_view key, int value);
/// The mirror keeps five decimals.
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

/// While a mirror is open, the engine's store is not asked.
bool HasKey(std::string_view key);

void DeleteKey(std::string_view key);
void DeleteAll();

// The forms below choose among the mirror's keys, and remove those from both stores.

/// Removes the keys that contain `strIncludeKey` and not `strExcludeKey`. An empty text sets no condition.
void DeleteAll(std::string_view strIncludeKey, std::string_view strExcludeKey);
/// Here "include" names what to keep: removes the keys that match no include pattern, if any is given, and those that
/// match an exclude pattern.
void DeleteAll(const std::vector<engine::Regex>& includeRegexs, const std::vector<engine::Regex>& excludeRegexs);
void DeleteAll(const std::vector<std::string>& includeRegexStrings,
               const std::vector<std::string>& excludeRegexStrings);

}  // namespace vokri::MyPlayerPrefs
