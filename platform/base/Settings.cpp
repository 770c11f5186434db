/*
 * Keeps the settings as text in one process-wide store, guarded by a mutex. Loading and setting
 * both change a copy of the values, derive the numeric limits from that copy, and store it only
 * once this has succeeded, so a bad limit leaves the store as it was. Readers receive copies made
 * under the same lock.
 */
#include "platform/base/Settings.h"

#include <fmt/core.h>

#include <limits>
#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/Number.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::engine::Settings {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct Store {
    std::mutex mutex;
    Values values;
    // Maps a setting's name to the path of the file that gave its present value.
    Values filesByName;  ///< Of the values that a file gave.
    Limits limits;
};

Store& GetStore() {
    static Store& store = *new Store;
    return store;
}

// Ties a setting's name to the field it fills and to the largest value that field may take.
struct LimitSetting {
    std::string_view name;
    int64_t Limits::*field;
    int64_t most;
};

constexpr int64_t kNoMost = std::numeric_limits<int64_t>::max();

constexpr LimitSetting kLimitSettings[] = {
    {"max_app_package_size", &Limits::maxAppPackageSize, kNoMost},
    {"min_free_space", &Limits::minFreeSpace, kNoMost},
    {"min_download_rate", &Limits::minDownloadRate, kNoMost},
    {"min_download_rate_seconds", &Limits::minDownloadRateSeconds, Limits::kLongestSeconds},
    {"exchange_timeout_seconds", &Limits::exchangeTimeoutSeconds, Limits::kLongestSeconds},
    {"max_file_list_size", &Limits::maxFileListSize, kNoMost},
    {"max_file_list_entries", &Limits::maxFileListEntries, kNoMost},
};

/// The limits of these values. `origin` tells where a setting came from, for the message about a bad one.
template <class Origin>
Limits ReadLimits(const Values& values, const Origin& origin) {
    // Starts from the defaults and not from the stored limits, so a setting that is now empty
    // brings its default back.
    Limits limits;
    for (const auto& [name, field, most] : kLimitSettings) {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty()) continue;
        // A limit is no secret, and its value shows what was meant.
        const std::optional<int64_t> number = TryParse<int64_t>(found->second);
        // A fraction, a word or a number beyond 64 bits fails to parse and ends here too, as do
        // zero and negative numbers.
        if (!number || *number <= 0)
            throw ContentError(fmt::format("the setting {} is \"{}\", which is not a positive whole number",
                                           origin(name), found->second));
        // Too large a value is lowered, not refused: "100000" for exchange_timeout_seconds becomes
        // 86400.
        limits.*field = std::min(*number, most);
    }
    return limits;
}

// Takes no lock, so the caller must hold the store's mutex. Code that already holds it must use
// this and not `Origin`, which would lock the same mutex again.
std::string OriginIn(const Store& store, std::string_view name) {
    const auto file = store.filesByName.find(name);
    return file == store.filesByName.end() ? std::string(name) : fmt::format("{} in {}", name, file->second);
}

}  // namespace

void Load(const std::string& packageFolder) {
    const std::string path = Path::Join(packageFolder, "settings.json");
    if (!File::Exists(path)) return;

    // The parser's own message is not passed on, as it may quote a value.
    const std::optional<Json> json = Json::TryParse(File::ReadText(path));
    if (!json || !json->IsObject()) throw ContentError(fmt::format("{}: expected a JSON object", path));
    // The whole file is checked into this local map before the store is touched, so a member of
    // the wrong type near the end leaves no earlier one behind.
    Values given;
    for (const auto& [name, value] : json->AsObject()) {
        if (!value.IsString() && !value.IsNumber() && !value.IsBool())
            throw ContentError(fmt::format("{}: \"{}\" is not a text, number or boolean", path, name));
        // A number or boolean is kept as its JSON text, so that `ReadLimits` can parse it just as
        // it parses a string.
        given.insert_or_assign(name, value.IsString() ? value.AsString() : value.Dump());
    }

    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    Values values = store.values;
    for (const auto& [name, value] : given) values.insert_or_assign(name, value);
    // The store does not yet link this file to its settings, so those found in `given` are traced
    // to `path` here and the others to wherever they came from before.
    store.limits = ReadLimits(values, [&](std::string_view setting) {
        return given.contains(setting) ? fmt::format("{} in {}", setting, path) : OriginIn(store, setting);
    });
    store.values = std::move(values);
    for (const auto& [name, value] : given) store.filesByName.insert_or_assign(name, path);
}

void Set(std::string_view name, std::string value) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    Values values = store.values;
    values.insert_or_assign(std::string(name), std::move(value));
    // The name stands without a file, since the new value comes from the caller and not from a
    // file.
    store.limits = ReadLimits(values, [](std::string_view setting) { return std::string(setting); });
    store.values = std::move(values);
    // Forgets the file that gave the old value, or a later message would send the reader to the
    // wrong place.
    if (const auto file = store.filesByName.find(name); file != store.filesByName.end()) store.filesByName.erase(file);
}

std::optional<std::string> Find(std::string_view name) {
    const std::lock_guard lock(GetStore().mutex);
    const auto found = GetStore().values.find(name);
    // The value is copied before the lock is released, so a later change to the store cannot reach
    // it.
    return found == GetStore().values.end() ? std::nullopt : std::optional(found->second);
}

std::string Get(std::string_view name) {
    return Find(name).value_or("");
}

std::string Require(std::string_view name) {
    std::string value = Get(name);
    if (value.empty()) throw ContentError(fmt::format("settings.json: the setting \"{}\" is missing", name));
    return value;
}

Limits GetLimits() {
    const std::lock_guard lock(GetStore().mutex);
    return GetStore().limits;
}

std::string Origin(std::string_view name) {
    const std::lock_guard lock(GetStore().mutex);
    return OriginIn(GetStore(), name);
}

}  // namespace vokri::engine::Settings
