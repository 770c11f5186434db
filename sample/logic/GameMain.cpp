// The sample's game logic. It is downloaded as a signed code module; the player is not linked with it.

#include <fmt/core.h>

#include "core/config/ConfFileParse.h"
#include "core/content/AssetUtilU5.h"
#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "network/socket/GameSocket.h"
#include "network/socket/MsgPacks.h"
#include "network/socket/SocketStatusInfo.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/content/CodeModule.h"
#include "platform/device/Preferences.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Text.h"
#include "startup/entry/AppMain.h"
#include "startup/entry/StartKeys.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/lobby/MiniGame.h"
#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri::Sample {

using namespace engine;

namespace {

const std::string kSocket = "game";
constexpr int kGreetingType = 100;

/// What the player says to the game server, which says it back.
struct Greeting {
    GameMsgPack::MsgHead head;
    std::string szText;

    static void Describe(RecordType<Greeting>& type) {
        type.Field("head", &Greeting::head).Field("szText", &Greeting::szText, MyAttribute(64));
    }
};

/// The host and the port of "game_server" in "net.txt".
std::vector<std::string> GameServerAddress(const HttpAppInfo& app) {
    ConfFileParse net;
    net.LoadStr(IOHelper::ReadTxtInStream(PlatformAPI::GetStreamAssetsPath() + "net.txt"));
    return Split(net.GetString(app.strNetSection, "game_server", ""), ':');
}

}  // namespace

/// The game's one screen. It logs in at the lobby, greets the game server, and shows how each went.
class HomeScreen final : public Component, ITQHttpListener, IGameSocketListener {
public:
    static void Describe(Type<HomeScreen>& type) {
        type.Base<Component>()
            .Field("lobbyStatus", &HomeScreen::m_lobbyStatus)
            .Field("serverStatus", &HomeScreen::m_serverStatus)
            .Field("menu", &HomeScreen::m_menu)
            .Method("PlayMiniGame", &HomeScreen::PlayMiniGame)
            .Method("Restart", &HomeScreen::Restart);
    }

    void PlayMiniGame() {
        Preferences::SetInt(GameBase::StartKeys::kForcedMiniGameId, static_cast<int>(MiniGameIds::BrakkA));
        World::Get().FindFirst<GameBase::AppMain>()->ReStartGameMin();
    }

    void Restart() { World::Get().FindFirst<GameBase::AppMain>()->ReStartGame(); }

protected:
    void OnFirstFrame() override {
        const Ref<TQHttpLogicLayer> lobby = TQHttpLogicLayer::GetInstance();
        const HttpAppInfo& app = lobby->m_AppInfo;
        lobby->RegistListener(this);
        const AgentUserLoginMsg login{
            .szOSName = PlatformAPI::GetOsName(), .iAgentID = app.iAgentID, .iVersionNum = app.iVersionNum};
        lobby->SendMsg(app.szUrl, login, login.iMsgType);
    }

    void OnDestroy() override {
        if (const Ref<TQHttpLogicLayer> lobby = TQHttpLogicLayer::GetInstance()) lobby->RemoveListener(this);
    }

private:
    bool HandleHttpMsg(int iMsgType, ByteView pMsg, int) override {
        if (iMsgType != HttpMsgType::AGENT_USER_LOGIN_MSG) return false;
        const auto account = XConvert::ToObject<AgentUserLoginRes>(pMsg);
        if (account.iResult != 0) return HandleHttpError(iMsgType, ToText(account.iResult));
        m_nickName = account.strNickName;
        m_lobbyStatus->SetText(fmt::format("已登录：{}（{}）", m_nickName, account.iUserID));
        Connect();
        return true;
    }

    bool HandleHttpError(int iMsgType, const std::string& strError) override {
        if (iMsgType != HttpMsgType::AGENT_USER_LOGIN_MSG) return false;
        m_lobbyStatus->SetText("登录失败：" + strError);
        return true;
    }

    void Connect() {
        const std::vector<std::string> address = GameServerAddress(TQHttpLogicLayer::GetInstance()->m_AppInfo);
        const std::optional<uint16_t> port = address.size() == 2 ? TryParse<uint16_t>(address[1]) : std::nullopt;
        if (!port) return m_serverStatus->SetText("net.txt 没有给出 game_server");
        GameSocket::RegistListener(this);
        GameSocket::CreateSock(kSocket, GameSocket::kGame, 0, std::nullopt, 0);
        GameSocket::Connect(kSocket, address[0], *port, "", 0);
    }

    bool HandleNetStatus(int, const std::string& strStatusType, const std::string&, const std::string&,
                         int iErroCode) override {
        if (strStatusType == SocketStatusInfo::SOCKET_LINK_SUCCESS)
            GameSocket::SendMsg(kSocket, Greeting{.szText = "你好，" + m_nickName}, kGreetingType);
        else if (strStatusType == SocketStatusInfo::SOCKET_NOT_LINK)
            m_serverStatus->SetText(fmt::format("连接失败：{}", iErroCode));
        return true;
    }

    bool HandleNetMsg(int iMsgType, ByteView pMsg, int, const std::string&) override {
        if (iMsgType != kGreetingType) return false;
        m_serverStatus->SetText("已应答：" + XConvert::ToObject<Greeting>(pMsg).szText);
        m_menu->SetActive(true);
        Log::Info("Sample: the lobby and the game server have answered");
        return true;
    }

    std::string AcceptSocketKey() const override { return kSocket; }
    int GetHttpListenerPriority() const override { return 0; }
    int GetSocketListenerPriority() const override { return 0; }

    Ref<Text> m_lobbyStatus;
    Ref<Text> m_serverStatus;
    Ref<SceneObject> m_menu;  ///< Shown once both servers have answered.
    std::string m_nickName;
};

/// Where the game begins: `LoadDll` instantiates the template that carries it.
class GameMain final : public Component {
protected:
    void OnCreate() override {
        Log::Info("Sample: the downloaded logic runs");
        Instantiate(AssetUtilU5::LoadObjectTemplate("MainGame/Home/Home", true).Cast<SceneObject>())->SetName("Home");
    }
};

}  // namespace vokri::Sample

void VokriRegisterModule(vokri::engine::CodeModule& module) {
    module.Register<vokri::Sample::GameMain, vokri::Sample::HomeScreen>();
}
