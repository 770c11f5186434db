#pragma once

#include "startup/entry/AppMainBase.h"
#include "startup/lobby/MiniGame.h"

namespace vokri::GameBase {

class UIStartRootMin;

/// The entry component of "StartUpSceneMin". After the same consent as on the main path, it has its start UI choose and
/// fetch a mini game, and starts that as a web page, a script or a scene. Without one it restarts into the main game.
class AppMainMin final : public AppMainBase {
public:
    enum class START_ST {
        ST_INIT,
        ST_CHECK_SHOW_PRIVACY,
        ST_WAIT_SHOW_PRIVACY,
        ST_WAIT_OS_INIT,
        ST_START,
        ST_SET_ENV,
        ST_WAIT_SET_ENV,
        ST_START_MIN_GAME,
        ST_WAIT_MIN_GAME,
        ST_WAIT_START_LUA,
        ST_WAIT_START_H5,
        ST_WAIT_START_CS,
        ST_NORMAL,
    };

    static constexpr std::string_view TAG = "AppMainMin";

    AppMainMin() : AppMainBase(TAG) {}

    START_ST State() const { return m_state; }

    void HandleSdkNativeEvent(const std::string& strMsg) override;
    /// "OnWebFinished" ends a web game.
    void OnNativeXFiveWebViewEvent(std::string_view strEvent, std::string_view strData);

    /// Marks the mini game as played, so that the main game comes next. Sockets stay open.
    void ReStartGame() override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void WaitForOsInit() override { m_state = START_ST::ST_WAIT_OS_INIT; }

    void SetEnv();
    void StartMinGame();
    void OnMinGameReady(const ZelMinGameResMsg& game);
    void LeaveStartUi();
    void StartUpLua();
    void StartUpH5();
    void StartUpCs();

    static inline bool g_bFirstAppMainMin = true;

    START_ST m_state = START_ST::ST_WAIT_OS_INIT;
    Ref<UIStartRootMin> m_pStartRoot;
    ZelMinGameResMsg m_zelMinGameRes;
};

}  // namespace vokri::GameBase
