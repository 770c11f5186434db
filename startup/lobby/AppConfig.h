#pragma once

#include <optional>

#include "core/config/ConfFileParse.h"
#include "startup/lobby/HttpAppInfo.h"

/// Fills the app information from the packaged files, the host and the test-environment overrides.
/// A missing file or key gives the default. The four steps build on each other in the order given.
namespace vokri::AppConfig {

inline constexpr std::string_view kAgentSection = "agent_info";

/// "agent.txt": the ids, the environment sections and the switches.
void ReadAgentInfo(HttpAppInfo& info);
/// "net.txt", or else the built-in "MainGame/net": the servers of the chosen sections.
void ReadNetUrl(HttpAppInfo& info);
/// "copyright.txt": always four lines.
void ReadCopyright(HttpAppInfo& info);
/// On a cloud build only. Exits the app unless the cloud's file allows input.
void ReadCloudConf(HttpAppInfo& info);

/// "agent.txt" as it stands, for keys that the app information does not hold.
ConfFileParse LoadAgentFile();

/// "http://address:port" when the tester has chosen a custom resource server and filled in both.
std::optional<std::string> CustomResServer();

/// Where a server URL came from, for a message that asks to mend it: "http_url in section [release] of
/// /package/vokridat/net.txt", or the tester's custom server. `key` is "http_url" or "get_res_down_url".
std::string UrlSetting(const HttpAppInfo& info, std::string_view key);

}  // namespace vokri::AppConfig
