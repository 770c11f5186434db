#include "startup/entry/UIStartRootBase.h"

#include <fmt/core.h>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/ui/ScreenUtility.h"
#include "core/ui/UIAdapterManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/Canvas.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/ResourceQuery.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPLogo.h"
#include "startup/screens/UIPMessageBox.h"
#include "startup/screens/UIPStartLoading.h"

namespace vokri::GameBase {

using namespace engine;
using enum UIStartRootBase::START_UP_ST;

Ref<SceneObject> UIStartRootBase::InstantiateRoot(bool bCanUseLogo) {
    m_bCanUseLogo = bCanUseLogo;
    const Ref<SceneObject> object = InstantiateScreen("UIStartRoot", nullptr);
    if (!object) return nullptr;
    object->SetName("UIStartRoot");
    // Seen through the scene's camera, the world's origin, and so the logo, is in the middle of any screen.
    const Ref<SceneObject> camera = SceneObject::Find("/UICamera");
    if (const Ref<Canvas> canvas = object->GetComponent<Canvas>(); canvas && camera) {
        canvas->SetCamera(camera->GetComponent<Camera>());
        canvas->FitToScreen();
    }
    return object;
}

void UIStartRootBase::OnCreate() {
    UIAdapterManager::Instance()->setOnCalculateSafeArea(&ScreenUtility::GetSafeArea);
    if (m_bCanUseLogo) CreateLogo();
    m_messageBox = OpenScreen<UIPMessageBox>("UIPMessageBox", GetTransform());
    SetShown(m_messageBox, false);
    CreateLoading();

    m_pNetResLogic = AddComponent<NetResLogic>();
    m_pNetResLogic->SetUIStartUpLoading(m_pStartLoading);
    m_pNetResLogic->SetLogicAction(BindWeak(this, &UIStartRootBase::OnNetResLogicAction));
}

void UIStartRootBase::CreateLogo() {
    UIPLogo::LoadLogoConf(IOHelper::ReadTxtInStream(PlatformAPI::GetStreamAssetsPath() + "logo.txt"));
    if (UIPLogo::GetLogoShowTime() > 0) m_pLogo = OpenScreen<UIPLogo>("UIPLogo", GetTransform());
    if (!m_pLogo) return;
    m_pLogo->GetTransform()->SetPosition(UIPLogo::GetLogoShowPos());
    m_pLogo->SetShowTime(UIPLogo::GetLogoShowTime(), UIPLogo::GetLogoShowMinTime());
}

void UIStartRootBase::CreateLoading() {
    m_pStartLoading = OpenScreen<UIPStartLoading>("UIPStartLoading", GetTransform());
    // A screen without parts shows nothing, so the start-up goes on without its bar.
    if (!m_pStartLoading)
        m_pStartLoading = SceneObject::Create("UIPStartLoading", GetTransform())->AddComponent<UIPStartLoading>();
    m_pStartLoading->SetProgressRate(0, 0);
    m_pStartLoading->ShowStep("", false, false, TipsProgressType::Custom);
    m_pStartLoading->SetProgressAndTipsVisible(false);
}

bool UIStartRootBase::CheckLogo() {
    if (!m_pLogo || !m_pLogo->IsVisible()) return true;
    const bool isDue = (m_bCanHideLogo && m_pLogo->IsCanHide()) || m_pLogo->IsMustHide();
    if (isDue) m_pLogo->Hide();
    return isDue;
}

void UIStartRootBase::OnFrame() {
    switch (m_state) {
        case ST_NO:
        case ST_CHECK_APP_VERSION:
        case ST_WAIT_RES_DOWN: CheckLogo(); return;
        case ST_START: m_state = ST_CHECK_APP_VERSION; return AskLobby();
        case ST_WAIT_LOGO_CERTIFICATION:
            if (!CheckLogo()) return;
            m_state = ST_CERTIFICATION;
            return StartCertification();
        case ST_CERTIFICATION: return;
        case ST_RES_DOWN: m_state = ST_WAIT_RES_DOWN; return FetchContent();
        case ST_ENTER_GAME:
            if (!CheckLogo()) return;
            m_state = ST_NO;
            return EnterGame();
    }
}

bool UIStartRootBase::IsCertifiedElsewhere() {
    const HttpAppInfo& app = AppInfo();
    return app.bIsThirdSdkLogin || app.bIsNbSubGame || app.bCloud;
}

void UIStartRootBase::LogStep(std::string_view step) const {
    ULog::Log(ULog::_DEBUG, fmt::format("{}.{}", m_tag, step));
}

void UIStartRootBase::ShowMessage(const std::string& strInfo) {
    if (m_messageBox) m_messageBox->ShowMsgBox(strInfo);
}

void UIStartRootBase::ShowFatal(const std::string& strInfo) {
    if (m_messageBox) m_messageBox->ShowMsgBox(strInfo, BindWeak(this, &UIStartRootBase::OnBtnMsgOkQuitGame));
}

void UIStartRootBase::UpdateModule(const std::string& module) {
    const ResourceQuery query = ResourceQuery::For(module, AppInfo().iResVersionNum);
    query.Configure(*m_pNetResLogic);
    QueryBaseUrl(query, [this, module](const std::string& strBaseUrl) { StartUpdate(module, strBaseUrl); });
}

void UIStartRootBase::QueryBaseUrl(const ResourceQuery& query, Delegate<void(const std::string&)> onBaseUrl) {
    LogResUrl(query.Kind(), query.url);
    query.Send([self = Ref(this), onBaseUrl, url = query.url](int iCode, const std::string& strInfo) {
        if (!self) return;
        if (iCode != 0) return self->OnBaseUrlFailed(iCode, strInfo, url);
        self->LogStep("Update.ST_RES_DOWN => strInfo: " + strInfo);
        onBaseUrl(strInfo);
    });
}

void UIStartRootBase::LogResUrl(std::string_view kind, std::string_view url) const {
    LogStep(fmt::format("Update.ST_RES_DOWN {} => strResUrl: {}", kind, url));
}

void UIStartRootBase::OnBaseUrlFailed(int iCode, const std::string& strInfo, std::string_view url) {
    ULog::Log(ULog::_ERROR, fmt::format("{}.Update.ST_RES_DOWN 获取资源下载路径失败 => iCode:{}, strInfo: {}", m_tag,
                                        iCode, strInfo));
    if (!url.empty())
        ULog::Log(ULog::_ERROR,
                  fmt::format("{} => the resource query \"{}\" failed. It is built on {}: check that setting, and "
                              "that the resource server runs",
                              m_tag, url, AppConfig::UrlSetting(AppInfo(), "get_res_down_url")));
    m_pStartLoading->StopLerpProgress();
    ShowFatal(fmt::format("获取资源下载路径失败{}", iCode));
}

void UIStartRootBase::ShowPreparingDownload() {
    m_pStartLoading->ShowWaitingStep("正在准备下载资源，请稍后", 1);
}

void UIStartRootBase::StartUpdate(const std::string& module, const std::string& strBaseUrl) {
    HttpAppInfo& app = AppInfo();
    m_pStartLoading->SetProgressRate(1, 0);
    app.strVokriMainResUrl = strBaseUrl;
    const NetResInfo info{.strModuleName = module,
                          .iResVersionNum = app.iResVersionNum,
                          .srtDownUrl = strBaseUrl,
                          .iResGlobalRid = app.bNeedResGlobalRid ? app.iResGlobalRid : -1};
    m_pNetResLogic->SetNetResInfos({std::make_shared<NetResInfo>(info)});
    m_pNetResLogic->StartDown();
}

void UIStartRootBase::OnNetResLogicAction(NetResLogicActions action, const NetResInfo*,
                                          const std::vector<std::any>& args) {
    if (action == NetResLogicActions::OnNetResAllEnd)
        OnNetResAllEnd(std::any_cast<int>(args[0]), std::any_cast<std::string>(args[1]));
}

void UIStartRootBase::OnNetResAllEnd(int iResult, const std::string& strError) {
    if (iResult != 0)
        return ShowFatal(fmt::format("{}，请重新启动游戏{}", strError.empty() ? "资源更新失败" : strError, iResult));
    m_state = ST_ENTER_GAME;
    m_pStartLoading->SetProgressRate(1, 0);
    m_pStartLoading->ShowStep("正在构建游戏，请稍后", false, true, TipsProgressType::Custom);
}

}  // namespace vokri::GameBase
