#pragma once

#include "platform/scene/Component.h"

namespace vokri {

class UIPMessageBox;

/// Asks for the player's consent to the privacy policy, the user agreement and the list of shared information, each of
/// which it can open in the host's web view. It destroys itself once it has a result.
class UIPPrivacyDialog : public engine::Component {
public:
    /// 0 for an agreement, 1 for a refusal.
    using OnPrivacyDialogResult = Delegate<void(int iRt)>;

    static void Describe(engine::Type<UIPPrivacyDialog>& type);

    /// Makes the SDK command "show_privacy_dlg" open this dialog. `RegisterStartupTypes` calls it.
    static void ServeSdkCommand();

    /// Without a parent it opens below "UIStartRoot", else below "UIMainRoot". `bUpdatePrivacy` chooses the wording
    /// for a changed policy.
    static void Show(bool bUpdatePrivacy, Ref<engine::Transform> transParant, OnPrivacyDialogResult funcOnResult,
                     bool bNeedCloseApp);

    /// A refusal then gives no result: it exits the app, after a confirmation.
    void SetNeedCloseApp(bool bNeedCloseApp) { m_bNeedCloseApp = bNeedCloseApp; }
    void SetListener(OnPrivacyDialogResult funcOnResult) { m_funcOnResult = std::move(funcOnResult); }

    // The templates wire their buttons to these.
    void OnBtnPrivacy();
    void OnBtnService();
    void OnBtnThirdShare();
    void OnBtnAgree();
    void OnBtnReject();

    void ExecuteResult(int iResult);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void CreateMessageBox();
    void Close(int iResult);

    // For a host that names no address.
    std::string m_strPrivacyUrl = "https://www.vokri.example/legal/privacy.html";
    std::string m_strServiceUrl = "https://www.vokri.example/legal/service.html";
    std::string m_strThirdShareUrl = "https://www.vokri.example/legal/third-party.html";

    Ref<UIPMessageBox> m_messageBox;
    OnPrivacyDialogResult m_funcOnResult;
    bool m_bNeedCloseApp = false;
};

}  // namespace vokri
