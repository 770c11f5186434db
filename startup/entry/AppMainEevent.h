#pragma once

#include <string>

namespace vokri {

namespace ScriptTool {
class LuaBehaviour;
}

namespace GameBase {

/// The steps of the start-up that differ from game to game. `AppMain` owns the hooks, and calls them in this order.
class IAppMainEevent {
public:
    virtual ~IAppMainEevent() = default;

    /// On creation, once the host's start parameters are known.
    virtual void InitGame(bool bIsNbSubGame) = 0;
    /// In the first frame.
    virtual void AddAssetDir(bool bUseNetRes) = 0;
    /// Asked when nothing else opens the debug console.
    virtual bool IsDebugAgent(int iAgentId) const = 0;
    /// The content is ready. The flag says whether it comes from bundles.
    virtual void OnUiStartUpOk(bool bUseNetRes) = 0;
    /// The hand-over, just before `g_bStartLua` is set.
    virtual void StartUpLua(ScriptTool::LuaBehaviour& luaBehav, const std::string& strEnterGameName) = 0;
};

}  // namespace GameBase

namespace GameZEL {

/// The hooks of the main game.
class AppMainEevent final : public GameBase::IAppMainEevent {
public:
    /// The preference mirror is open by now, so the file name chosen here counts from the next restart.
    void InitGame(bool bIsNbSubGame) override;
    void AddAssetDir(bool bUseNetRes) override;
    bool IsDebugAgent(int) const override { return false; }
    void OnUiStartUpOk(bool bUseNetRes) override;
    /// Scene content brings this game's logic in.
    void StartUpLua(ScriptTool::LuaBehaviour&, const std::string&) override {}

private:
    bool m_bIsNbSubGame = false;
};

}  // namespace GameZEL
}  // namespace vokri
