#pragma once

#include <string>
#include <string_view>

namespace vokri {

/// Where the test-environment overrides are kept in the preference store.
namespace GMKeys {

inline constexpr char kz_gm_env_config[] = "kz_gm_env_config";
inline constexpr char kz_gm_app_section[] = "kz_gm_app_section";
inline constexpr char kz_gm_net_section[] = "kz_gm_net_section";
inline constexpr char kz_gm_net_section_custom[] = "kz_gm_net_section_custom";
inline constexpr char kz_gm_res_section[] = "kz_gm_res_section";
inline constexpr char kz_gm_res_section_custom[] = "kz_gm_res_section_custom";
inline constexpr char kz_gm_res_server[] = "kz_gm_res_server";
inline constexpr char kz_gm_res_server_ip[] = "kz_gm_res_server_ip";
inline constexpr char kz_gm_res_server_port[] = "kz_gm_res_server_port";
inline constexpr char kz_gm_web_server[] = "kz_gm_web_server";
inline constexpr char kz_gm_web_server_ip[] = "kz_gm_web_server_ip";
inline constexpr char kz_gm_web_server_port[] = "kz_gm_web_server_port";
inline constexpr char kz_gm_game_server[] = "kz_gm_game_server";
inline constexpr char kz_gm_game_server_ip[] = "kz_gm_game_server_ip";
inline constexpr char kz_gm_game_server_port[] = "kz_gm_game_server_port";
inline constexpr char kz_gm_battery_tracker[] = "kz_gm_battery_tracker";
inline constexpr char kz_gm_test_btn[] = "kz_gm_test_btn";
inline constexpr char kz_gm_test_function[] = "kz_gm_test_function";
inline constexpr char kz_gm_http_dplus[] = "kz_gm_http_dplus";
inline constexpr char kz_gm_down_dplus[] = "kz_gm_down_dplus";
inline constexpr char kz_gm_code_profiler[] = "kz_gm_code_profiler";

}  // namespace GMKeys

// `Default` keeps the section that the package names.
enum class GMAppSections { Default, Test, Release };
enum class GMNetSections { Custom = -1, Default, Test, Directed, Release };
enum class GMResSections { Custom = -1, Default, Test, Directed, Release };

// A server choice is stored as its member's name.
enum class GMResServers { Custom = -1, None, A, B, C, D, E };
enum class GMWebServers { Custom = -1, None };
enum class GMGameServers { Custom = -1, None, Local };

/// The overrides with which a tester points a test build at other sections and servers. Main thread only.
/// Every setter saves the preference store at once. Texts are empty, and sections `Default`, until they are set.
namespace GMUtility {

/// Whether the entry component shows the test-environment panel; on by default.
bool IsShowEnvConfig();
void SetIsShowEnvConfig(bool value);

/// Off by default.
bool IsOpenTestButton();
void SetIsOpenTestButton(bool value);

/// Off by default.
bool IsOpenCodeProfiler();
void SetIsOpenCodeProfiler(bool value);

// HTTP DNS for lobby requests and for downloads; on by default.
bool IsUseHttpDplus();
void SetIsUseHttpDplus(bool value);
bool IsUseDownDplus();
void SetIsUseDownDplus(bool value);

// With `Custom`, the section is the one that the matching text names.
GMAppSections AppSection();
void SetAppSection(GMAppSections value);
GMNetSections NetSection();
void SetNetSection(GMNetSections value);
std::string NetSectionCustom();
void SetNetSectionCustom(std::string_view value);
GMResSections ResSection();
void SetResSection(GMResSections value);
std::string ResSectionCustom();
void SetResSectionCustom(std::string_view value);

// The name of a server choice. With "Custom", an address and a port together replace the packaged server.
std::string ResServer();
void SetResServer(std::string_view value);
std::string ResServerIp();
void SetResServerIp(std::string_view value);
std::string ResServerPort();
void SetResServerPort(std::string_view value);

std::string WebServer();
void SetWebServer(std::string_view value);
std::string WebServerIp();
void SetWebServerIp(std::string_view value);
std::string WebServerPort();
void SetWebServerPort(std::string_view value);

std::string GameServer();
void SetGameServer(std::string_view value);
std::string GameServerIp();
void SetGameServerIp(std::string_view value);
std::string GameServerPort();
void SetGameServerPort(std::string_view value);

}  // namespace GMUtility
}  // namespace vokri
