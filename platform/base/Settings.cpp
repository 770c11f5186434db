#include "platform/base/Settings.h"

#include <fmt/core.h>

#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/Number.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::engine::Settings {
namespace {

struct Store {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::string, std::less<>> filesByName;  ///< Of the values that a file gave.
};

Store& GetStore() {
    static Store& store = *new Store;
    return store;
}

}  // namespace

void Load(const std::string& packageFolder) {
    const std::string path = Path::Join(packageFolder, "settings.json");
    if (!File::Exists(path)) return;

    // The parser's own message is not passed on, as it may quote a value.
    const std::optional<Json> json = Json::TryParse(File::ReadText(path));
    if (!json || !json->IsObject()) throw ContentError(fmt::format("{}: expected a JSON object", path));
    for (const auto& [name, value] : json->AsObject()) {
        if (!value.IsString() && !value.IsNumber() && !value.IsBool())
            throw ContentError(fmt::format("{}: \"{}\" is not a text, number or boolean", path, name));
        Set(name, value.IsString() ? value.AsString() : value.Dump());
        const std::lock_guard lock(GetStore().mutex);
        GetStore().filesByName.insert_or_assign(name, path);
    }
}

void Set(std::string_view name, std::string value) {
    const std::lock_guard lock(GetStore().mutex);
    GetStore().values.insert_or_assign(std::string(name), std::move(value));
    if (const auto file = GetStore().filesByName.find(name); file != GetStore().filesByName.end())
        GetStore().filesByName.erase(file);
}

std::optional<std::string> Find(std::string_view name) {
    const std::lock_guard lock(GetStore().mutex);
    const auto found = GetStore().values.find(name);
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

int64_t GetPositive(std::string_view name, int64_t fallback) {
    const std::string value = Get(name);
    if (value.empty()) return fallback;
    const std::optional<int64_t> number = TryParse<int64_t>(value);
    if (!number || *number <= 0)
        throw ContentError(fmt::format("settings.json: the setting \"{}\" is not a positive whole number", name));
    return *number;
}

std::string Origin(std::string_view name) {
    const std::lock_guard lock(GetStore().mutex);
    const auto file = GetStore().filesByName.find(name);
    return file == GetStore().filesByName.end() ? std::string(name) : fmt::format("{} in {}", name, file->second);
}

}  // namespace vokri::engine::Settings
