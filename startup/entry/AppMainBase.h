#pragma once

#include "core/content/AssetUtilU5.h"
#include "startup/entry/LuaBehaviour.h"

namespace vokri::GameBase {

class UIStartRootBase;

/// The steps that the two entry components share. Each runs them from a state machine of its own.
/// The object must be named "AppMain", for the privacy dialog to reach it.
class AppMainBase : public ScriptTool::LuaBehaviour {
public:
    static void Describe(engine::Type<AppMainBase>& type);

    LoadAssetModes LoadAssetMode() const { return m_loadAssetMode; }
    bool UseBundle() const { return m_loadAssetMode == LoadAssetModes::AssetBundle; }
    bool UseNetRes() const { return UseBundle() && m_bUseNetRes; }

    /// Receives the host's messages, whose fields are separated by "|".
    virtual void HandleSdkNativeEvent(const std::string& strMsg) = 0;
    /// Tears the running game down, and starts again on the main path.
    virtual void ReStartGame() = 0;
    /// Goes on to wait for the host's initialisation, and shortly lets it ask for its permissions.
    void RequestPermissions();

protected:
    /// `tag` begins the log lines.
    explicit AppMainBase(std::string_view tag) : m_tag(tag) {}

    /// The state machine is to wait until the host has initialised itself.
    virtual void WaitForOsInit() = 0;

    void LogStep(std::string_view step) const;

    /// Reads the app's configuration, once in a process, and then the preference mirror.
    static void InitConfiguration();
    /// Turns the screen to landscape, and tells the host.
    static void InitScreenOrientation();
    static void TellHostOrientation(std::string_view androidOrientation);
    /// Makes this the lasting entry object, and sets the process up for a game.
    void InitEnvironment();
    void ListenToHost();

    /// Asks for consent unless this version of the app has it. `RequestPermissions` follows, now or with the answer.
    /// `callSource` is what analytics hear if the host has asked already.
    void CheckShowPrivacy(const std::string& callSource);
    void InitDebugConsole(const Delegate<bool()>& isDebugAgent = nullptr);
    void InitUiTestSdk();

    static bool NeedShowEvnConfig();
    /// Opens the test-environment panel, and says whether that worked. Once it closes, the configuration is read again
    /// and `onClosed` is called, if this component still lives.
    bool ShowEnvConfig(const Ref<UIStartRootBase>& startRoot, Delegate<void()> onClosed);

    /// Serves the messages of the certification and of the privacy dialog. False for one that is left to the caller.
    /// `certificationLog` begins the log line of the former.
    bool HandleStartUpMessage(const std::string& strMsg, std::string_view certificationLog);
    /// The message as a log may hold it: without an authorisation code.
    static std::string_view Loggable(std::string_view strMsg);
    /// Logs it when there are too few.
    bool HasFields(const std::vector<std::string>& fields, size_t count, std::string_view messageName) const;

    /// Ends the hand-over, the sound and the lobby listeners, and has this object replaced by the scene.
    void RestartThrough(std::string restartScene);

    /// From now on this component takes no step, hears no message and restarts nothing. One that has given way or
    /// restarted lingers until the end of the frame, and a second restart would load a scene over the new start UI.
    void StandAside();
    bool IsInert() const { return m_bInert; }

    // Set by content.
    LoadAssetModes m_loadAssetMode = LoadAssetModes::AssetDatabase;
    bool m_bUseNetRes = false;  ///< Update the content from the resource server. Needs the bundle mode.

private:
    static Routine StartRequestPermissions();
    bool HandlePrivacyAnswer(const std::vector<std::string>& fields);

    const std::string_view m_tag;
    bool m_bInert = false;
};

}  // namespace vokri::GameBase
