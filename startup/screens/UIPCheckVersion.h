#pragma once

#include "startup/screens/LobbyScreen.h"

namespace vokri {

class DownloadOne;
namespace GameBase {
class UIPStartLoading;
}

/// Asks the lobby whether this app may run, and keeps the global resource id of its answer. When a newer app exists
/// the panel offers or demands the update, downloads the package and hands it to the host's installer.
class UIPCheckVersion : public LobbyScreen {
public:
    enum class CHECK_RESULT {
        RT_OK,          ///< Go on.
        RT_DOWN_ERROR,  ///< The package could not be downloaded.
        RT_NET_ERROR,   ///< The check failed.
        RT_QUIT,        ///< The app must not go on.
    };
    using OnCheckVersionDelegate = Delegate<void(CHECK_RESULT)>;

    /// No result comes while the lobby layer is not initialised, nor once the installer has taken over.
    void StartUp(OnCheckVersionDelegate funcCheckVersion);
    void SetUIStartUpLoading(const Ref<GameBase::UIPStartLoading>& pStartLoading) { m_pStartLoading = pStartLoading; }
    void SetContent(const std::string& strContent);
    void SetVisible(bool bVisible);

    bool HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) override;
    bool HandleHttpError(int iMsgType, const std::string& strError) override;

    void OnClickConfirm();
    /// Destroys the panel.
    void OnClickCancel();

    void OnDownloadOneProgress(Ref<DownloadOne>, int64_t iDownloadedSize, int64_t iTotalSize);
    void OnDownloadOneSuccess(Ref<DownloadOne>, const std::string& strFilePath);
    void OnDownloadOneFailed(Ref<DownloadOne>, int iStatusCode);

protected:
    void OnCreate() override;

private:
    void SendCheckVersionMsg();
    void HandleCheckVersionMsg(ByteView reply);
    void OfferUpdate(const std::string& strText, const std::string& strUrl);
    void OnDownloadStart();

    OnCheckVersionDelegate m_funcCheckVersion;
    Ref<engine::SceneObject> m_goMask;
    Ref<engine::SceneObject> m_goBackground;
    Ref<engine::SceneObject> m_goBase;
    Ref<engine::SceneObject> m_goContent;
    Ref<engine::SceneObject> m_goConfirm;
    Ref<engine::SceneObject> m_goCancel;
    Ref<DownloadOne> m_pDownloadOne;
    Ref<GameBase::UIPStartLoading> m_pStartLoading;

    std::string m_strDownUrl;
    int m_iMsgResult = 0;       ///< The lobby's, but 0 for a host app's sub game, which is never updated.
    float m_fAppTotalSize = 0;  ///< In megabytes.
};

}  // namespace vokri
