#pragma once

#include "platform/scene/Component.h"
#include "startup/update/NetResLogic.h"

namespace vokri {

class UIPLogo;
class UIPMessageBox;
struct ResourceQuery;

namespace GameBase {

/// What the start UIs of the two paths share: the logo, the message box, the loading bar, the update driver, and the
/// order of the steps. Each asks the lobby, may certify the player, fetches its content and waits for the logo.
/// A fatal error leaves the state as it is, and shows a message whose button quits.
class UIStartRootBase : public engine::Component {
public:
    enum class START_UP_ST {
        ST_NO,
        ST_START,
        ST_CHECK_APP_VERSION,                    ///< Waiting for the lobby, on the main path...
        ST_WAIT_MIN_MSG = ST_CHECK_APP_VERSION,  ///< ...and on the mini-game path.
        ST_WAIT_LOGO_CERTIFICATION,
        ST_CERTIFICATION,
        ST_RES_DOWN,
        ST_WAIT_RES_DOWN,
        ST_ENTER_GAME,
    };

    START_UP_ST State() const { return m_state; }

    /// Lets the logo go after its minimum time rather than its full time.
    void SetCanHideLogo(bool bCanHideLogo) { m_bCanHideLogo = bCanHideLogo; }

    /// The action of every fatal message.
    virtual void OnBtnMsgOkQuitGame() = 0;

protected:
    /// `tag` begins the log lines.
    explicit UIStartRootBase(std::string_view tag) : m_tag(tag) {}

    /// The root object "UIStartRoot" with a `Root` on it. Empty when the template is missing.
    template <class Root>
    static Ref<Root> CreateRoot(bool bCanUseLogo) {
        const Ref<engine::SceneObject> object = InstantiateRoot(bCanUseLogo);
        return object ? object->AddComponent<Root>() : nullptr;
    }

    void OnCreate() override;
    void OnFrame() override;

    // The steps. Each runs once, and finds the state already moved on to the wait that follows it.
    virtual void AskLobby() = 0;
    virtual void StartCertification() = 0;
    virtual void FetchContent() = 0;
    virtual void EnterGame() = 0;

    virtual void OnNetResLogicAction(NetResLogicActions action, const NetResInfo* info,
                                     const std::vector<std::any>& args);
    /// The end of the content step, whoever did the work.
    virtual void OnNetResAllEnd(int iResult, const std::string& strError);

    /// Whether the channel, the host app or the cloud has identified the player already.
    static bool IsCertifiedElsewhere();
    void LogStep(std::string_view step) const;

    void ShowMessage(const std::string& strInfo);
    void ShowFatal(const std::string& strInfo);

    /// Finds the module's base URL, and has the driver bring the module up to date from there.
    void UpdateModule(const std::string& module);
    /// Calls `onBaseUrl` if the query succeeds while this component lives. A failure is fatal.
    void QueryBaseUrl(const ResourceQuery& query, Delegate<void(const std::string& strBaseUrl)> onBaseUrl);
    void LogResUrl(std::string_view kind, std::string_view url) const;
    /// `url` is that of a resource query, which is then named in the log with the setting that gave it.
    void OnBaseUrlFailed(int iCode, const std::string& strInfo, std::string_view url = {});
    void ShowPreparingDownload();

    START_UP_ST m_state = START_UP_ST::ST_NO;
    Ref<UIPStartLoading> m_pStartLoading;

private:
    static Ref<engine::SceneObject> InstantiateRoot(bool bCanUseLogo);

    void CreateLogo();
    void CreateLoading();
    /// Hides the logo when its time has come, and says whether it is out of the way.
    bool CheckLogo();
    void StartUpdate(const std::string& module, const std::string& strBaseUrl);

    static inline bool m_bCanUseLogo = false;

    const std::string_view m_tag;
    Ref<UIPLogo> m_pLogo;
    Ref<UIPMessageBox> m_messageBox;
    Ref<NetResLogic> m_pNetResLogic;
    bool m_bCanHideLogo = false;
};

}  // namespace GameBase
}  // namespace vokri
