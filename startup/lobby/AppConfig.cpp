#include "startup/lobby/AppConfig.h"

#include <fmt/core.h>

#include "core/config/GMUtility.h"
#include "core/content/AssetUtilU5.h"
#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/EnumName.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/content/TextAsset.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::AppConfig {

using namespace engine;

namespace {

constexpr char kCustomServerPath[] = "/NORBA/QOZEL2HttpReq/";
/// The cloud configuration is a handful of settings and an identity.
constexpr int64_t kMaxCloudConfSize = 1 << 20;

/// One section of a configuration file.
struct Keys {
    std::string Text(std::string_view key, std::string_view fallback = {}) const {
        return file.GetString(section, key, fallback);
    }
    int Int(std::string_view key, int fallback = 0) const { return file.GetInt(section, key, fallback); }

    const ConfFileParse& file;
    std::string_view section;
};

/// Editors put a byte-order mark in front, which would hide the first section's header.
ConfFileParse ParseConfig(std::string_view text) {
    ConfFileParse file;
    file.Load(AsBytes(text));
    return file;
}

std::string AgentFilePath() {
    return Application::Get().packageFolder + "/agent.txt";
}

std::optional<std::string> CustomServer(std::string_view choice, std::string_view address, std::string_view port) {
    if (choice != "Custom" || address.empty() || port.empty()) return std::nullopt;
    return fmt::format("http://{}:{}", address, port);
}

/// The section that an override names, else the packaged one, else the fallback.
template <class Override>
std::string ChooseSection(Override choice, const std::string& custom, const std::string& packaged,
                          const std::string& fallback, std::string_view overrideLabel, std::string_view sectionLabel) {
    const std::string name = EnumName(choice);
    std::string section = packaged;
    if (name == "Custom") section = custom;
    if (name == "Test" || name == "Directed" || name == "Release") section = ToLower(name);
    if (section.empty()) section = fallback;

    ULog::Log(ULog::_DEBUG, fmt::format("TQHttpLogicLayer.ReadAgentInfo => {}: {}, {}: {}", overrideLabel, name,
                                        sectionLabel, section));
    return section;
}

void ReadSections(HttpAppInfo& info, const Keys& agent) {
    info.strAppSection = ChooseSection(GMUtility::AppSection(), "", agent.Text("app_section"),
                                       agent.Text("use_section", "release"), "iGMAppSection", "strAppSection");
    info.strNetSection = ChooseSection(GMUtility::NetSection(), GMUtility::NetSectionCustom(),
                                       agent.Text("net_section"), info.strAppSection, "iGMNetSection", "strNetSection");
    info.strResSection = ChooseSection(GMUtility::ResSection(), GMUtility::ResSectionCustom(),
                                       agent.Text("res_section"), info.strAppSection, "iGmResSection", "strResSection");
}

/// Hosts answer "", "0" or "1" when they have nothing to say.
std::optional<std::string> AskChannel(std::string_view question) {
    const std::string answer = PlatformAPI::SdkCommand("sdk_adserving", question);
    return Utf16Length(answer) >= 2 ? std::optional(answer) : std::nullopt;
}

void ReadAgentIdentity(HttpAppInfo& info, const Keys& agent) {
    const auto id = [&](std::string_view question, std::string_view key) {
        return TryParse<int>(AskChannel(question).value_or("")).value_or(agent.Int(key));
    };
    info.iAgentID = id("GetAgentId", "agent_id");
    ULog::Log(ULog::_DEBUG, fmt::format("TQHttpLogicLayer iAgentId: {}", info.iAgentID));
    info.iAgentChild = id("GetSubAgentId", "agent_id_child");
    info.szAgentFirstName = AskChannel("GetFirtName").value_or(agent.Text("agent_first_name"));
    info.bAgentUser = !info.szAgentFirstName.empty();

    info.iAgentAccountBindFlag = info.iConstAgentAccountBindFlag = agent.Int("agent_account_bind");
    info.iActivityAgentID = agent.Int("activity_agent_id");
    if (info.iActivityAgentID == 0) info.iActivityAgentID = info.iAgentID;
}

void ReadSwitches(HttpAppInfo& info, const Keys& agent) {
    constexpr int kGameWithoutWxGuide = 12;
    const bool hideWxGuide = Application::Get().platform == PlatformKind::IPhone || info.iGameID == kGameWithoutWxGuide;

    info.bIsNbSubGame = agent.Int("vokri_sub_game_type") == 1;
    info.iOpenLogView = agent.Int("open_log_view");
    info.strWxAppId = agent.Text("wx_appid");
    info.strGameName = agent.Text("game_name");
    info.iSmsInfullType = 0;
    info.iInfullType = agent.Int("chge_thd_infll_type");
    info.iGuestEnabled = agent.Int("guest_enabled");
    info.iWxGuideHideTag = hideWxGuide ? 1 : agent.Int("wx_guide_hide_tag");
    info.iIfIosJailBreak = agent.Int("ios_jail_break");
    info.iRechargeLimit = agent.Int("recharge_limit", 4);
    info.szEnterGameName = agent.Text("enter_game_name", "LobbyScene");
    info.iEnterBackRestartTime = agent.Int("enter_back_restart_time", 600);
    info.m_bUseUiautoSdk = agent.Int("open_uiauto_sdk") > 0;
    info.szIosAppId = agent.Text("ios_app_id");
    info.m_bHttpUseDplus = agent.Int("http_if_use_dplus", 1) == 1;
    info.m_bDownUseDplus = agent.Int("down_if_use_dplus", 1) == 1;
    info.bHasMiniGame = agent.Int("has_mmm_game") > 0;
    info.bStartMiniGame = agent.Int("start_mmm_game") == 1;
    info.iDefaultMiniGameId = agent.Int("default_mmm_game_id");
    info.bIsThirdSdkLogin = agent.Int("third_sdk_login") == 1;
    info.bZffbCertificat =
        PlatformAPI::SdkCommand("is_support_zffb_certif") == "yes" && agent.Int("is_support_zffb_certif") == 1;
    info.bCloud = agent.Int("is_cloud") == 1;
    info.bUseCustomSplash = agent.Int("is_use_custom_splash", 1) == 1;

    ULog::Log(ULog::_DEBUG,
              fmt::format("TQHttpLogicLayer => bHasMiniGame: {}, bStartMiniGame: {}, iDefaultMiniGameId: {}",
                          ToText(info.bHasMiniGame), ToText(info.bStartMiniGame), info.iDefaultMiniGameId));
    ULog::Log(ULog::_DEBUG, "TQHttpLogicLayer => bIsThirdSdkLogin: " + ToText(info.bIsThirdSdkLogin));
    ULog::Log(ULog::_DEBUG, "TQHttpLogicLayer => bZffbCertificat: " + ToText(info.bZffbCertificat));
}

constexpr size_t kTooShort = 10;

std::string NetFilePath() {
    return PlatformAPI::GetStreamAssetsPath() + "net.txt";
}

std::string NetText() {
    const std::string path = NetFilePath();
    if (std::string text = IOHelper::ReadTxtInStream(path); Utf16Length(text) > kTooShort) return text;

    const Ref<TextAsset> builtIn = AssetUtilU5::LoadText("MainGame/net", false);
    const std::string text = builtIn ? builtIn->Text() : "";
    if (Utf16Length(text) < kTooShort) ULog::Log(ULog::_ERROR, "ReadNetUrl failed: " + path);
    return text;
}

void ReadLobbyUrls(HttpAppInfo& info, const Keys& net) {
    info.szUrl = net.Text("http_url");
    info.szNetUrl = info.szOrderCheckUrl = net.Text("net_http_url");
    info.szTokenLoginUrl = net.Text("token_login_http_url");
    info.szTaskUrl = net.Text("task_http_url");
    info.szSuperTurnplateUrl = net.Text("super_turnplate_http_url");

    const auto custom = CustomServer(GMUtility::WebServer(), GMUtility::WebServerIp(), GMUtility::WebServerPort());
    if (!custom) return;
    const std::string base = *custom + kCustomServerPath;
    info.szUrl = info.szNetUrl = base + "HandleHttpReq.do?v=";
    info.szTokenLoginUrl = base + "TokenLoginReq.do?v=";
    info.szTaskUrl = base + "DayTaskReq.do?v=";
    info.szSuperTurnplateUrl = base + "ZelSuperTurnplateReq.do?v=";
}

void ReadPageUrls(HttpAppInfo& info, const Keys& net) {
    info.strAccountSecurityUrl = net.Text("acc_sec_url");
    info.strOfficialPage = net.Text("official_url");
    info.strSuggestionUrl = net.Text("sug_url");
    info.strPhoneUrl = net.Text("phone_url");
    info.strForgotPwdUrl = net.Text("acc_forgot_url");
    info.strAgreementUrl = net.Text("agreement_url");

    const auto forGame = [&](std::string_view key, int gameId) {
        return Replace(net.Text(key), "{0}", ToText(gameId));
    };
    info.strBullUrl = forGame("bull_url", info.iGameID);
    info.strBullUrlPlaced = forGame("bull_url", 99);
    info.strActivityUrl = forGame("activity_url", info.iGameID);
    info.strActivityUrlPlaced = forGame("activity_url", 99);
    info.strUserActivityUrl = forGame("activity_url", 999);
}

}  // namespace

ConfFileParse LoadAgentFile() {
    return ParseConfig(IOHelper::ReadTxtInStream(AgentFilePath()));
}

std::optional<std::string> CustomResServer() {
    return CustomServer(GMUtility::ResServer(), GMUtility::ResServerIp(), GMUtility::ResServerPort());
}

std::string UrlSetting(const HttpAppInfo& info, std::string_view key) {
    const bool isResourceKey = key == "get_res_down_url";
    const std::optional<std::string> custom =
        isResourceKey ? CustomResServer()
                      : CustomServer(GMUtility::WebServer(), GMUtility::WebServerIp(), GMUtility::WebServerPort());
    if (custom) return fmt::format("the tester's custom {} server {}", isResourceKey ? "resource" : "web", *custom);

    const std::string path = NetFilePath();
    const bool fromFile = Utf16Length(IOHelper::ReadTxtInStream(path)) > kTooShort;
    const bool isEmpty = (isResourceKey ? info.strVokriResUrl : info.szUrl).empty();
    return fmt::format("{} in section [{}] of {}{}", key, isResourceKey ? info.strResSection : info.strNetSection,
                       fromFile ? path : "the built-in text MainGame/net",
                       isEmpty ? ", which is missing or empty" : "");
}

void ReadAgentInfo(HttpAppInfo& info) {
    const std::string text = IOHelper::ReadTxtInStream(AgentFilePath());
    ULog::Log(text.empty() ? ULog::_ERROR : ULog::_DEBUG,
              fmt::format("TQHttpLogicLayer read {} strPath = {}", text.empty() ? "error" : "ok", AgentFilePath()));

    const ConfFileParse file = ParseConfig(text);
    const Keys agent{file, kAgentSection};
    info.iGameID = agent.Int("game_id");
    ReadSections(info, agent);
    ReadAgentIdentity(info, agent);
    ReadSwitches(info, agent);
}

void ReadNetUrl(HttpAppInfo& info) {
    const ConfFileParse file = ParseConfig(NetText());
    ReadLobbyUrls(info, {file, info.strNetSection});
    ReadPageUrls(info, {file, info.strNetSection});

    const Keys resources{file, info.strResSection};
    const std::optional<std::string> custom = CustomResServer();
    info.strZelResUrl = resources.Text("zel_res_url");
    info.strVokriResUrl =
        custom ? *custom + kCustomServerPath + "GetResDownUrl.do?" : resources.Text("get_res_down_url");
}

void ReadCopyright(HttpAppInfo& info) {
    const ConfFileParse file =
        ParseConfig(IOHelper::ReadTxtInStream(PlatformAPI::GetStreamAssetsPath() + "copyright.txt"));
    info.lisCopyright.clear();
    for (int line = 0; line < 4; ++line)
        info.lisCopyright.push_back(file.GetString("copyright", fmt::format("copyright{}", line)));
}

void ReadCloudConf(HttpAppInfo& info) {
    if (!info.bCloud) return;
    const Application& app = Application::Get();
    const std::string folder = app.platform == PlatformKind::Editor ? PlatformAPI::GetSDCardRootPath() : app.dataFolder;
    // Whatever is not a small regular file there counts as no file, and so allows no input.
    const std::optional<Bytes> bytes = File::TryReadRegular(folder + "/base_params_config_sq.json", kMaxCloudConfSize);
    const std::string text = bytes ? DecodeText(*bytes) : "";

    const Json config = Json::TryParse(text).value_or(nullptr);
    if (const Json* input = config.Find("input"); input && *input == Json(true)) {
        info.strCloudConfig = text;
    } else {
        ULog::Log(ULog::_DEBUG, "ReadCloudConf 333. ExitGame");
        PlatformAPI::ExitGame();
    }
}

}  // namespace vokri::AppConfig
