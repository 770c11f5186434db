#pragma once

#include "platform/base/Log.h"
#include "startup/entry/AppMainBase.h"
#include "startup/entry/AppMainEevent.h"

namespace vokri::GameBase {

class UIStartRoot;

/// The first thing that runs: the component on the root of "StartUpScene". It takes the app from the privacy consent,
/// through the start screens, to the hand-over that sets `g_bStartLua`. What runs next is up to scene content.
///
/// It then stays until a restart, to receive the host's messages and to restart after a long time in the background.
/// When a mini game is due, or another `AppMain` lives, it gives way on creation and does nothing more.
class AppMain : public AppMainBase {
public:
    enum class START_ST {
        ST_INIT,
        ST_CHECK_SHOW_PRIVACY,
        ST_WAIT_SHOW_PRIVACY,
        ST_WAIT_OS_INIT,
        ST_START,
        ST_SET_ENV,
        ST_WAIT_SET_ENV,
        ST_START_DOWN,
        ST_WAIT_START_DOWN,
        ST_WAIT_START_LUA,
        ST_NORMAL,
    };

    static constexpr std::string_view TAG = "AppMain";

    static void Describe(engine::Type<AppMain>& type);

    AppMain() : AppMainBase(TAG) {}

    START_ST State() const { return m_state; }
    bool InitHttp() const { return m_bInitHttp; }
    const std::string& EnterScene() const { return m_strEnterScene; }

    void HandleSdkNativeEvent(const std::string& strMsg) override;
    /// Passes the engine's log on to the log cache.
    static void HandleLog(std::string_view logString, engine::LogKind kind);

    void ReStartGame() override;
    /// Restarts on the mini-game path, without showing the logo again.
    void ReStartGameMin();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

    /// Creates the hooks of the game type, if it has any.
    virtual void InitForGame();

    std::unique_ptr<IAppMainEevent> m_appMainEvent;

private:
    void WaitForOsInit() override { m_state = START_ST::ST_WAIT_OS_INIT; }

    static bool NeedStarMinGame();
    static void ReportMainStart();
    static void CheckStartAppParam();

    void StartGame();
    void InitServices();
    void InitCrashReport();
    void SetEnv();
    void StartDown();
    void OnContentReady();
    void StartUpLua();
    void Restart(std::string restartScene);

    // These outlive restarts.
    static inline bool g_bAppStarted = false;
    static inline bool g_bFirstAppMain = true;
    static inline bool g_bHasAppMain = false;

    // Set by content.
    bool m_bInitHttp = false;  ///< Without it there is no lobby, no host message and no content update.
    std::string m_strEnterScene;

    START_ST m_state = START_ST::ST_WAIT_OS_INIT;
    Ref<UIStartRoot> m_pStartRoot;
    bool m_bReStartGame = false;  ///< Served by the next frame.
    int m_iEnterBackTime = 0;     ///< The time stamp of the last move to the background.
    ListenerToken m_logHook = ListenerToken::None;
};

}  // namespace vokri::GameBase
