#pragma once

#include "startup/screens/LobbyScreen.h"

namespace vokri {

class UIPCertification;
class UIPMessageBox;
class UIPVideo;

/// The real-name certification of the main path. It plays the lobby's introduction video, shows the form 2 seconds
/// after its creation, and has each identity verified until one passes. Then it destroys its object.
class UIPCertificationLogic : public LobbyScreen {
public:
    using OnCertificationLogicEnd = Delegate<void()>;

    /// `iMinGameId` goes with the request for the video.
    void StartUp(OnCertificationLogicEnd funcOnCertiEnd, int iMinGameId);
    /// Also starts the background downloads, which make use of the time the player spends typing.
    void ShowCertification();

    void SendZelGetVideoUrlReq();
    void SendZelIdCardCheckReq(const std::string& strRealName, const std::string& strIDCard);
    void HandleZelGetVideoUrlMsg(ByteView pMsg);
    void HandleZelIdCardCheckMsg(ByteView pMsg);

    /// Ignored while an identity is being verified.
    void OnOnCertificationSucceed(const std::string& strRealName, const std::string& strIDCard);
    void OnCertificationFailed(const std::string& strMessage);

    bool HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) override;
    bool HandleHttpError(int iMsgType, const std::string& strError) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void FailCheck(const std::string& strMessage);
    void End();

    Ref<UIPVideo> m_pVideo;
    Ref<UIPMessageBox> m_pMessageBox;
    Ref<UIPCertification> m_pCertification;
    OnCertificationLogicEnd m_funcOnCertEnd;
    int m_iMinGameId = 0;
    float m_fShowCertTime = 2;

    // The pair that is being verified.
    bool m_bChecking = false;
    std::string m_strRealName;
    std::string m_strIDCard;
};

}  // namespace vokri
