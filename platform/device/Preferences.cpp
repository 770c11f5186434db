/*
 * Keeps the values in a map in memory, read from the file on first use and written back by `Save`.
 * Each call goes through `Current`, which opens the store again when the data folder has changed
 * and so drops edits that were not saved. Changes go through `Edit`, which marks the store so that
 * `Save` knows there is something to write.
 */
#include "platform/device/Preferences.h"

#include <fmt/core.h>

#include <map>
#include <variant>

#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::engine::Preferences {
namespace {

/// Far more than a game keeps here; a larger file was not written by this store.
constexpr int64_t kMaxFileSize = 8 << 20;

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// An empty `folder` means memory only; `changed` tells whether the values were edited since they
// were last read or written.
struct Store {
    std::string folder;
    Values values;
    bool changed = false;

    std::string File() const { return Path::Join(folder, "preferences.json"); }
};

// Integers and texts are written as themselves. JSON has no form for some floats, nor for a text that is not UTF-8,
// so those two are written as {"float": "0.5"} and {"bytes": "ff00"}.
Json Encode(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    if (const float* number = std::get_if<float>(&value)) return Json().Set("float", ToText(*number));
    const std::string& text = std::get<std::string>(value);
    // A text that does not survive decoding unchanged is not valid UTF-8, so it goes out as hex.
    if (DecodeUtf8(AsBytes(text)) == text) return text;
    return Json().Set("bytes", ToHex(AsBytes(text)));
}

Value Decode(const Json& json) {
    if (json.IsString()) return json.AsString();
    if (const Json* number = json.Find("float")) return Parse<float>(number->AsString());
    if (const Json* hex = json.Find("bytes"))
        if (const auto bytes = FromHex(hex->AsString())) return std::string(AsText(*bytes));
    // 3000000000 does not fit a 32-bit int and is refused here, where the cast below would
    // silently give another number.
    if (!std::in_range<int>(json.AsInteger())) throw FormatError("integer out of range");
    return static_cast<int>(json.AsInteger());
}

Values Read(const std::string& path) {
    try {
        const std::optional<std::string> text = File::ReadRegularText(path, kMaxFileSize);
        if (!text) return {};
        // Filled apart from the store, so an entry that fails halfway leaves an empty result and
        // not half of the file.
        Values values;
        const Json json = Json::Parse(*text);
        for (const auto& [key, value] : json.AsObject()) values[key] = Decode(value);
        return values;
    } catch (const std::runtime_error&) {
        // The parser's message quotes the file, which holds login texts.
        Log::Error(fmt::format("The preferences in {0} cannot be read; keeping them as {0}.bad", path));
        // `Save` writes to the same path, so the unreadable file has to move away first or it
        // would be replaced.
        Guarded([&] { File::Move(path, path + ".bad"); });
        return {};
    }
}

Store Open(const std::string& folder) {
    Store store{folder};
    if (!folder.empty()) store.values = Read(store.File());
    return store;
}

Store& Current() {
    static auto* const store = new Store;
    if (const std::string& folder = Application::Get().dataFolder; store->folder != folder) *store = Open(folder);
    return *store;
}

Values& Edit() {
    Store& store = Current();
    // Marked even if the edit changes nothing, such as removing an absent key; the next `Save`
    // then writes anyway.
    store.changed = true;
    return store.values;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const Values& values = Current().values;
    const auto entry = values.find(key);
    // There is no conversion between types: an int 5 read as a float gives the fallback.
    const T* value = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

}  // namespace

bool Has(std::string_view key) {
    return Current().values.contains(key);
}

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    // The fallback becomes a `std::string` so that `Get` looks for the type that the store holds.
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    Edit()[std::string(key)] = value;
}

void SetFloat(std::string_view key, float value) {
    Edit()[std::string(key)] = value;
}

void SetString(std::string_view key, std::string_view value) {
    Edit()[std::string(key)] = std::string(value);
}

void Remove(std::string_view key) {
    Edit().erase(std::string(key));
}

void Clear() {
    Edit().clear();
}

bool Save() {
    Store& store = Current();
    // Without a folder this reports success, though the values last no longer than the process.
    if (!store.changed || store.folder.empty()) return true;
    Json::Object members;
    for (const auto& [key, value] : store.values) members.emplace_back(key, Encode(value));
    try {
        File::WriteAtomically(store.File(), Json(std::move(members)).Dump(), FileAccess::OwnerOnly);
    } catch (const IoError& error) {
        Log::Error(fmt::format("The preferences were not saved: {}", error.what()));
        return false;
    }
    // Cleared only after the write succeeded, so a failed save can be tried again.
    store.changed = false;
    return true;
}

void Reload() {
    Store& store = Current();
    // `Open` builds a complete new store before the assignment, so passing it the old store's own
    // folder is fine.
    store = Open(store.folder);
}

}  // namespace vokri::engine::Preferences
