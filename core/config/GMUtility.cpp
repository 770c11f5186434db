#include "core/config/GMUtility.h"

#include "platform/device/Preferences.h"

namespace vokri::GMUtility {

using namespace engine;
using namespace GMKeys;

namespace {

bool IsOn(std::string_view key, bool byDefault) {
    return Preferences::GetInt(key, byDefault ? 1 : 0) == 1;
}

void Store(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

void Store(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
    Preferences::Save();
}

}  // namespace

bool IsShowEnvConfig() {
    return IsOn(kz_gm_env_config, true);
}

void SetIsShowEnvConfig(bool value) {
    Store(kz_gm_env_config, value);
}

bool IsOpenTestButton() {
    return IsOn(kz_gm_test_btn, false);
}

void SetIsOpenTestButton(bool value) {
    Store(kz_gm_test_btn, value);
}

bool IsOpenCodeProfiler() {
    return IsOn(kz_gm_code_profiler, false);
}

void SetIsOpenCodeProfiler(bool value) {
    Store(kz_gm_code_profiler, value);
}

bool IsUseHttpDplus() {
    return IsOn(kz_gm_http_dplus, true);
}

void SetIsUseHttpDplus(bool value) {
    Store(kz_gm_http_dplus, value);
}

bool IsUseDownDplus() {
    return IsOn(kz_gm_down_dplus, true);
}

void SetIsUseDownDplus(bool value) {
    Store(kz_gm_down_dplus, value);
}

GMAppSections AppSection() {
    return GMAppSections(Preferences::GetInt(kz_gm_app_section, 0));
}

void SetAppSection(GMAppSections value) {
    Store(kz_gm_app_section, static_cast<int>(value));
}

GMNetSections NetSection() {
    return GMNetSections(Preferences::GetInt(kz_gm_net_section, 0));
}

void SetNetSection(GMNetSections value) {
    Store(kz_gm_net_section, static_cast<int>(value));
}

std::string NetSectionCustom() {
    return Preferences::GetString(kz_gm_net_section_custom, "");
}

void SetNetSectionCustom(std::string_view value) {
    Store(kz_gm_net_section_custom, value);
}

GMResSections ResSection() {
    return GMResSections(Preferences::GetInt(kz_gm_res_section, 0));
}

void SetResSection(GMResSections value) {
    Store(kz_gm_res_section, static_cast<int>(value));
}

std::string ResSectionCustom() {
    return Preferences::GetString(kz_gm_res_section_custom, "");
}

void SetResSectionCustom(std::string_view value) {
    Store(kz_gm_res_section_custom, value);
}

std::string ResServer() {
    return Preferences::GetString(kz_gm_res_server, "");
}

void SetResServer(std::string_view value) {
    Store(kz_gm_res_server, value);
}

std::string ResServerIp() {
    return Preferences::GetString(kz_gm_res_server_ip, "");
}

void SetResServerIp(std::string_view value) {
    Store(kz_gm_res_server_ip, value);
}

std::string ResServerPort() {
    return Preferences::GetString(kz_gm_res_server_port, "");
}

void SetResServerPort(std::string_view value) {
    Store(kz_gm_res_server_port, value);
}

std::string WebServer() {
    return Preferences::GetString(kz_gm_web_server, "");
}

void SetWebServer(std::string_view value) {
    Store(kz_gm_web_server, value);
}

std::string WebServerIp() {
    return Preferences::GetString(kz_gm_web_server_ip, "");
}

void SetWebServerIp(std::string_view value) {
    Store(kz_gm_web_server_ip, value);
}

std::string WebServerPort() {
    return Preferences::GetString(kz_gm_web_server_port, "");
}

void SetWebServerPort(std::string_view value) {
    Store(kz_gm_web_server_port, value);
}

std::string GameServer() {
    return Preferences::GetString(kz_gm_game_server, "");
}

void SetGameServer(std::string_view value) {
    Store(kz_gm_game_server, value);
}

std::string GameServerIp() {
    return Preferences::GetString(kz_gm_game_server_ip, "");
}

void SetGameServerIp(std::string_view value) {
    Store(kz_gm_game_server_ip, value);
}

std::string GameServerPort() {
    return Preferences::GetString(kz_gm_game_server_port, "");
}

void SetGameServerPort(std::string_view value) {
    Store(kz_gm_game_server_port, value);
}

}  // namespace vokri::GMUtility
