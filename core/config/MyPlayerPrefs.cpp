#include "core/config/MyPlayerPrefs.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/config/ConfFileParse.h"
#include "core/host/PlatformAPI.h"
#include "core/util/CompositeFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/device/Preferences.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/Regex.h"

namespace vokri::MyPlayerPrefs {

using namespace engine;

namespace {

constexpr std::string_view SEC = "info";
constexpr int kLoginSlots = 10;
/// As the engine's store, which holds the same keys.
constexpr int64_t kMaxFileSize = 8 << 20;

struct State {
    State() { Log::Info("MyPlayerPrefs GetSDCardRootPath " + Application::Get().dataFolder); }

    std::optional<ConfFileParse> g_pReader;
    std::string g_strPath;
};

State& TheState() {
    static State& state = *new State;
    return state;
}

/// Empty while no mirror is open.
std::optional<ConfFileParse>& Mirror() {
    return TheState().g_pReader;
}

bool IsMirrored(std::string_view key) {
    return Mirror() && Mirror()->HasKey(SEC, key);
}

void LogFailure(std::string_view action, std::string_view path, std::string_view reason) {
    for (const std::string_view detail : {path, reason})
        Log::Error(fmt::format("MyPlayerPrefs KeySaver {} failed: {}", action, detail));
}

template <class Predicate>
void DeleteMirroredKeys(Predicate isDoomed) {
    const ConfFileParse::Section* section = Mirror() ? Mirror()->GetAllKeys(SEC) : nullptr;
    if (!section) return;
    for (const std::string& key : section->Keys())
        if (isDoomed(key)) DeleteKey(key);
}

/// The mirror is still empty here, so saving it empties the file.
void ForgetPreviousPlayer() {
    for (int slot = 0; slot < kLoginSlots; ++slot) DeleteKey(fmt::format("{0}_{1}", "key_str_login", slot));
    DeleteKey("key_real_name");
    DeleteKey("key_id_card");
    Save();
}

/// Consent and identity go to the engine's store only, and never to external storage.
void AdoptCloudIdentity(const AppInfo& app) {
    Preferences::SetInt("zel_has_get_pricacy", app.iVersionNum);
    // The parser's own message might quote the identity.
    const std::optional<Json> config = Json::TryParse(app.strCloudConfig);
    if (!config) throw FormatError("the cloud configuration is not JSON");

    const auto adopt = [&config](std::string_view member, std::string_view key) {
        const Json* value = config->Find(member);
        if (!value || !value->IsString()) return false;
        Preferences::SetString(key, value->AsString());
        return !value->AsString().empty();
    };
    const bool hasName = adopt("idcardname", "key_real_name");
    const bool hasNumber = adopt("idcardnum", "key_id_card");
    Preferences::Save();
    if (hasName && hasNumber) {
        SetInt("key_auto_certification_cnt", 1);
        Save();
    }
}

void OpenMirror(const std::string& root) {
    Mirror().emplace();
    const std::string folder = fmt::format("{}/{}", root, PlatformAPI::g_strLocalFileDir);
    Folder::Create(folder);
    const std::string path = TheState().g_strPath = fmt::format("{}/{}", folder, PlatformAPI::g_strPlayerPrefsFile);
    Log::Info("MyPlayerPrefs KeySaver Path = " + path);

    const AppInfo app = AppInfoHook()();
    if (app.bCloud) ForgetPreviousPlayer();
    if (!File::Exists(path)) File::WriteAtomically(path, "", FileAccess::OwnerOnly);
    // Anything but a small regular file fails here, which leaves it as it is and the mirror closed.
    Mirror()->LoadStr(DecodeText(File::ReadRegular(path, kMaxFileSize).value_or(Bytes())));
    if (app.bCloud && !app.strCloudConfig.empty()) AdoptCloudIdentity(app);
}

/// The file's text, without the entries that would reload altered or as other keys.
std::string StorableText(const ConfFileParse& mirror) {
    ConfFileParse storable = mirror;
    if (const ConfFileParse::Section* section = mirror.GetAllKeys(SEC))
        for (const auto& [key, value] : *section)
            if (!ConfFileParse::ReadsBackUnchanged(key, value)) storable.Delete(SEC, key);
    return storable.GetSerialString();
}

}  // namespace

Delegate<AppInfo()>& AppInfoHook() {
    static auto& hook = *new Delegate<AppInfo()>;
    return hook;
}

void Init() {
    std::optional<ConfFileParse>& mirror = Mirror();  // First, as its first use opens this store's part of the log.
    const std::string root = PlatformAPI::GetSDCard();
    if (Utf16Length(root) < 4) return Log::Info("MyPlayerPrefs GetSDCardRootPath error");
    try {
        OpenMirror(root);
    } catch (const std::exception& error) {
        mirror.reset();
        LogFailure("create dir", root, error.what());
    }
}

void Save() {
    Preferences::Save();
    if (!Mirror()) return;
    const std::string& path = TheState().g_strPath;
    try {
        if (!File::Exists(path)) throw IoError("cannot find " + path);
        File::WriteAtomically(path, StorableText(*Mirror()), FileAccess::OwnerOnly);
    } catch (const IoError& error) {
        LogFailure("save", path, error.what());
    }
}

void SetInt(std::string_view key, int value) {
    if (Mirror()) Mirror()->SetInt(SEC, key, value);
    Preferences::SetInt(key, value);
}

void SetFloat(std::string_view key, float value) {
    if (Mirror()) Mirror()->SetString(SEC, key, FormatValue(value, "0.#####"));
    Preferences::SetFloat(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    if (Mirror()) Mirror()->SetString(SEC, key, value);
    Preferences::SetString(key, value);
}

int GetInt(std::string_view key, int defaultValue) {
    return IsMirrored(key) ? Mirror()->GetInt(SEC, key, defaultValue) : Preferences::GetInt(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return IsMirrored(key) ? Mirror()->GetFloat(SEC, key, defaultValue) : Preferences::GetFloat(key, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return IsMirrored(key) ? Mirror()->GetString(SEC, key) : Preferences::GetString(key, defaultValue);
}

bool HasKey(std::string_view key) {
    return Mirror() ? IsMirrored(key) : Preferences::Has(key);
}

void DeleteKey(std::string_view key) {
    if (Mirror()) Mirror()->Delete(SEC, key);
    Preferences::Remove(key);
}

void DeleteAll() {
    Preferences::Clear();
    if (Mirror()) Mirror()->Clean();
}

void DeleteAll(std::string_view strIncludeKey, std::string_view strExcludeKey) {
    DeleteMirroredKeys([=](std::string_view key) {
        return Contains(key, strIncludeKey) && (strExcludeKey.empty() || !Contains(key, strExcludeKey));
    });
}

void DeleteAll(const std::vector<Regex>& includeRegexs, const std::vector<Regex>& excludeRegexs) {
    DeleteMirroredKeys([&](std::string_view key) {
        const auto matches = [units = ToUtf16(key)](const Regex& regex) { return regex.IsMatch(units); };
        return (!includeRegexs.empty() && std::ranges::none_of(includeRegexs, matches)) ||
               std::ranges::any_of(excludeRegexs, matches);
    });
}

void DeleteAll(const std::vector<std::string>& includeRegexStrings,
               const std::vector<std::string>& excludeRegexStrings) {
    DeleteAll(std::vector<Regex>(includeRegexStrings.begin(), includeRegexStrings.end()),
              std::vector<Regex>(excludeRegexStrings.begin(), excludeRegexStrings.end()));
}

}  // namespace vokri::MyPlayerPrefs
