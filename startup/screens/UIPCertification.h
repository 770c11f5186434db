#pragma once

#include "core/bus/LocalMsgDispatch.h"
#include "startup/screens/LobbyScreen.h"

namespace vokri {

namespace engine {
class Button;
class InputField;
}  // namespace engine
class UIPMessageBox;

/// The identity of the last successful certification, in the preference store, where the game logic reads it too.
namespace StoredIdentity {

std::string RealName();
std::string IdCard();
/// Whether both texts have at least 2 characters.
bool IsComplete();
/// 1 once a certification has succeeded. It is mirrored, and so survives a reinstall.
int CertificationCount();
/// Stores a verified pair and the count, and saves both stores.
void Store(std::string_view strRealName, std::string_view strIDCard);

}  // namespace StoredIdentity

/// The form of the real-name certification. It collects a name and an identity number, typed or fetched through the
/// host's one-key certification; having the lobby verify them is up to its owner.
class UIPCertification : public LobbyScreen, public ILocalMsgListener {
public:
    // The type of an input is 1 for the name and 2 for the number.
    using OnClickInputDelegate = Delegate<void(int iClickType)>;
    using OnInputEndEditDelegate = Delegate<void(int iInputType, const std::string& strValue)>;
    /// Both texts are empty when a tester skips the form in the test environment.
    using OnCertificationSucceedDelegate = Delegate<void(const std::string& strRealName, const std::string& strIDCard)>;
    /// For input that cannot be right. The owner shows the message.
    using OnCertificationFailedDelegate = Delegate<void(const std::string& strMessage)>;

    void ShowCertification(const std::string& strRealName, const std::string& strIDCard,
                           OnCertificationSucceedDelegate funcOnSucceed, OnCertificationFailedDelegate funcOnFailed);
    void HideCertification();
    /// The form hides itself after handing over a one-key identity, so call this whenever a verification fails.
    void Reopen() { Object()->SetActive(true); }

    void SetClickCallback(OnClickInputDelegate func) { m_funcOnClickInput = std::move(func); }
    void SetInputEndEditCallback(OnInputEndEditDelegate func) { m_funcOnInputEndEdit = std::move(func); }

    void OnBtnConfirm();
    /// The one-key certification: the lobby gives an authorisation text, the host turns that into a code, and the
    /// lobby turns the code into the identity.
    void OnBtnZfbCertification();
    void SendZfbCertificationCodeMsg(std::string_view szCode);

    bool HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) override;
    bool HandleHttpError(int iMsgType, const std::string& strError) override;
    bool HandleLocalMsg(int iMsgType, const std::any& objData) override;
    int GetLocalListenerPriority() const override { return 0; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void WatchInput(const Ref<engine::InputField>& input, int iInputType);
    void HandleAuthInfo(int iResult, const std::string& strText);
    void HandleHostAnswer(std::string_view json);
    void HandleAuthCode(int iResult, const std::string& strText);
    void ShowMessage(const std::string& strMessage, Delegate<void()> onConfirm = nullptr);

    Ref<engine::InputField> m_inputRealName;
    Ref<engine::InputField> m_inputIDCard;
    Ref<engine::Button> m_btnConfirm;
    Ref<engine::Button> m_btnZfbCertification;
    Ref<UIPMessageBox> m_pMessageBox;

    OnClickInputDelegate m_funcOnClickInput;
    OnInputEndEditDelegate m_funcOnInputEndEdit;
    OnCertificationSucceedDelegate m_funcOnSucceed;
    OnCertificationFailedDelegate m_funcOnFailed;
    std::string m_strFireInfo;  ///< The last authorisation text, which the host's answer must repeat.
};

}  // namespace vokri
