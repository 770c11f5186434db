#pragma once

#include "startup/entry/UIStartRootBase.h"
#include "startup/lobby/MiniGame.h"
#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri {
class UIPCertification;
}

namespace vokri::GameBase {

/// The start UI of the mini-game path. It asks the lobby which game to start, unless one is forced; certifies the
/// player behind a video; stores the game's awards; and fetches its content. There is no check of the app's version.
class UIStartRootMin final : public UIStartRootBase, public ITQHttpListener {
public:
    using OnStartOkDelegate = Delegate<void(const ZelMinGameResMsg&)>;

    static constexpr std::string_view TAG = "UIStartRootMin";

    /// Empty when the template is missing.
    static Ref<UIStartRootMin> Create(bool bCanUseLogo) { return CreateRoot<UIStartRootMin>(bCanUseLogo); }

    UIStartRootMin() : UIStartRootBase(TAG) {}

    /// The callback gets the lobby's choice, which may be no game at all.
    void StartUp(bool bUseNetRes, bool bUseBundle, OnStartOkDelegate funcOnStartUpOk);
    /// Only the first call shows the form, so that a video that loops or fails cannot wipe what has been typed.
    void ShowCertification();
    void OnBtnMsgOkQuitGame() override;

    // Neither consumes anything.
    bool HandleHttpError(int iMsgType, const std::string& strError) override;
    bool HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) override;
    int GetHttpListenerPriority() const override { return 0; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct JsonZelMinGameReq;

    void AskLobby() override;
    void StartCertification() override;
    void FetchContent() override;
    void EnterGame() override;

    bool IsAwaited(int iMsgType);
    void SendZelMinGameReq();
    void SendZelMinGameCheckIdCardReq(const std::string& realName, const std::string& idCard);
    void HandleZelMinGameRes(const ZelMinGameResMsg& reply);
    void OnGameChosen(const ZelMinGameResMsg& reply);

    static bool NeedCertification(int id);
    bool HasVideo() const;
    void OnVideoStarted();
    void OnIdentityEntered(const std::string& realName, const std::string& idCard);
    void OnIdentityConfirmed();
    void AllowAnotherIdentity();
    void CloseCertification();

    void CheckStartMinGame();
    /// Whether the game runs from its bundle module rather than from a web page.
    bool IsScriptGame() const;
    bool CheckHasMiniGameRes() const;
    void FetchBundleModule();
    void FetchSceneGame();
    void LoadCatalog(const std::string& strBaseUrl);
    void OnCatalogLoaded(bool succeeded);
    void OnSceneGameFetched(bool succeeded);

    OnStartOkDelegate m_funcOnStartUpOk;
    bool m_bUseNetRes = false;
    bool m_bUseBundle = false;
    ZelMinGameResMsg m_zelMinGameRes;

    Ref<engine::SceneObject> m_objVideoPlayer;
    Ref<UIPCertification> m_pCertification;
    bool m_bCertificationShown = false;
    /// The request that the lobby has not answered: 0, `kQuery` or `kIdentityCheck`.
    int m_iAwaited = 0;
    // The identity that the lobby is verifying.
    std::string m_strRealName;
    std::string m_strIDCard;
};

}  // namespace vokri::GameBase
