#pragma once

#include "startup/entry/UIStartRootBase.h"
#include "startup/screens/UIPCheckVersion.h"

namespace vokri {
class UIPCertificationLogic;
}

namespace vokri::GameBase {

/// The start UI of the main path: the app's version check, the certification of an unknown player, and the update of
/// the main content module. `AppMain` creates it, starts it, and destroys it after the hand-over.
class UIStartRoot final : public UIStartRootBase {
public:
    using OnStartOkDelegate = Delegate<void()>;

    static constexpr std::string_view TAG = "UIStartRoot";

    /// Empty when the template is missing.
    static Ref<UIStartRoot> Create(bool bCanUseLogo) { return CreateRoot<UIStartRoot>(bCanUseLogo); }

    UIStartRoot() : UIStartRootBase(TAG) {}

    /// Without network resources it only waits for the logo.
    void StartUp(bool bUseNetRes, OnStartOkDelegate funcOnStartUpOk);
    void SetStateToResDown();

    /// Returns to the host app that started this one, or else exits.
    void OnBtnMsgOkQuitGame() override;

protected:
    void OnCreate() override;

private:
    void AskLobby() override;
    void StartCertification() override { StartCertificationLogic(); }
    void FetchContent() override;
    void EnterGame() override;
    void OnNetResLogicAction(NetResLogicActions action, const NetResInfo* info,
                             const std::vector<std::any>& args) override;
    void OnNetResAllEnd(int iResult, const std::string& strError) override;

    void OnVersionChecked(UIPCheckVersion::CHECK_RESULT result);
    static bool NeedCertification();
    void StartCertificationLogic();
    void OnCertificationEnd();
    /// Tells what the new content brings, while a large download runs. Once for each `StartUp`.
    void ShowVersionInfo();
    Routine FetchVersionInfo();

    OnStartOkDelegate m_funcOnStartUpOk;
    Ref<UIPCheckVersion> m_pCheckVersion;
    Ref<UIPCertificationLogic> m_pCertificationLogic;
    bool m_bHasShowVersionInfo = false;
};

}  // namespace vokri::GameBase
