/*
 * Answers SDK commands given as texts. `Run` tries the answers handed to the constructor, then the
 * fixed table, then the commands that need working out. The analytics operations share
 * `m_superProperties`, which is held in memory and lasts as long as the object.
 */
#include "platform/desktop/ChannelSdk.h"

#include "platform/device/Application.h"
#include "platform/io/Digest.h"

namespace vokri::engine {
namespace {

constexpr const char* kVersionCode = "6170";

constexpr std::pair<std::string_view, const char*> kFixedAnswers[] = {
    {"has_show_sdk_privacy_dlg", "no"},
    {"show_sdk_privacy_dlg", "1"},  // not shown
    {"sdk_adserving", "1"},         // not set
    {"is_support_zffb_certif", "no"},
    {"zel_notchinfo_left", "0"},
    {"zel_notchinfo_right", "0"},
    {"zel_notchinfo_top", "0"},
    {"zel_notchinfo_bottom", "0"},
};

}  // namespace

// Hashes folder and kind together, so each kind gets its own 32 hex digits and nothing needs
// storing.
std::string ChannelSdk::DeviceId(std::string_view kind) {
    return ToHex(Md5(AsBytes(Application::Get().dataFolder + std::string(kind))));
}

std::string ChannelSdk::Run(std::string_view command, std::string_view operation, std::string_view argument) {
    // There is no host app to go back to.
    if (command == "zel_back_to_nb_lobby") Application::Quit();

    // Given answers come first, even for "sdk_quelm", whose operations then leave the properties
    // untouched. Only the command is compared, not the operation.
    if (const auto given = m_answers.find(command); given != m_answers.end()) return given->second;
    for (const auto& [name, answer] : kFixedAnswers)
        if (name == command) return answer;
    if (command == "get_self_app_info") return operation == "get_self_app_version_code" ? kVersionCode : kVersionName;
    if (command == "get_device_info") return DeviceId(operation);
    if (command == "sdk_quelm") return RunAnalytics(operation, argument);
    return {};
}

std::string ChannelSdk::RunAnalytics(std::string_view operation, std::string_view argument) {
    if (operation == "GetSuperProperties") return m_superProperties.Dump();

    if (operation == "SetSuperProperties" || operation == "UpdateSuperProperties") {
        // Both operations merge into what is there. Text that is not a JSON object is ignored.
        if (const auto given = Json::TryParse(argument); given && given->IsObject())
            for (const auto& [name, value] : given->AsObject()) m_superProperties.Set(name, value);
    } else if (operation == "UnsetSuperProperties") {
        // Works on a copy that then replaces the whole; an unknown name changes nothing.
        Json::Object rest = m_superProperties.AsObject();
        std::erase_if(rest, [&](const auto& property) { return property.first == argument; });
        m_superProperties = std::move(rest);
    } else if (operation == "ClearSuperProperties") {
        m_superProperties = Json::Object();
    }
    return {};
}

}  // namespace vokri::engine
