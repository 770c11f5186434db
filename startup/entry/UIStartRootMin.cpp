#include "startup/entry/UIStartRootMin.h"

#include <fmt/core.h>

#include "core/content/AssetUtilU5.h"
#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "core/streams/DataOutputStream.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/scene/BindWeak.h"
#include "platform/scene/World.h"
#include "startup/analytics/SdkReport.h"
#include "startup/entry/MiniGameContent.h"
#include "startup/entry/StartKeys.h"
#include "startup/hotupdate/AddressableUtil.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/lobby/ResourceQuery.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPCertification.h"
#include "startup/screens/UIPStartLoading.h"
#include "startup/screens/UIPVideo.h"

namespace vokri::GameBase {

using namespace engine;
using namespace Sdk;
using namespace Games_Logic::Addressable::Runtime;
using enum UIStartRootBase::START_UP_ST;
using HttpMsgType::ZEL_MIN_GAME_REQ_MSG;

namespace {

constexpr std::string_view kShowCertificationCall = "ShowCertification";
/// Where released scene games lie: "https://host".
constexpr std::string_view kReleaseEndpointSetting = "release_update_url";

int ForcedId() {
    return Preferences::GetInt(StartKeys::kForcedMiniGameId);
}

/// Stores the awards in the two forms that the games read, and gives the first: "id,count|id,count".
std::string StoreAwards(const ZelMinGameResMsg& game) {
    std::string text;
    Json::Array list;
    for (size_t i = 0; i < game.iAwardPropsId.size(); ++i) {
        const int item = game.iAwardPropsId[i], count = game.iAwardPropsNum[i];
        if (item <= 0 || count <= 0) continue;
        text += fmt::format("{}{},{}", text.empty() ? "" : "|", item, count);
        list.push_back(Json().Set(std::to_string(item), count));
    }
    const std::string id = std::to_string(game.iMiniGameId);
    Preferences::SetString(StartKeys::kAwardText + id, text);
    Preferences::SetString(StartKeys::kAwardJson + id, Json().Set("awards", std::move(list)).Dump());
    Preferences::Save();
    return text;
}

void SendRequest(const std::string& json) {
    const int length = static_cast<int>(json.size());
    DataOutputStream body;
    body.WriteInt(ZEL_MIN_GAME_REQ_MSG);
    body.WriteInt(length);
    body.WriteString(json, length);
    TQHttpLogicLayer::GetInstance()->SendMsgByte(AppInfo().szUrl, body.ToByteArray(), ZEL_MIN_GAME_REQ_MSG);
}

}  // namespace

/// The query and the identity check. The lobby tells null from an empty text.
struct UIStartRootMin::JsonZelMinGameReq {
    /// In ASCII, because the lobby takes the length in characters for the length in bytes.
    std::string ToJson() const {
        const Json json = Json::Object{
            {"tavoId", tavoId},     {"realName", realName},         {"idCard", idCard},          {"mGameId", mGameId},
            {"iAgentId", iAgentId}, {"iOperateType", iOperateType}, {"packageName", packageName}};
        return json.Dump(/*asciiOnly=*/true);
    }

    std::string tavoId = PlatformAPI::SdkCommand("get_device_info", "tavoId");
    Json realName;
    Json idCard;
    int mGameId = 0;
    int iAgentId = AppInfo().iAgentID;
    int iOperateType = 0;
    Json packageName;
};

void UIStartRootMin::OnCreate() {
    UIStartRootBase::OnCreate();
    SdkReport::ReportLoadingStart(LoadingType::loading_init_minigame);
    TQHttpLogicLayer::GetInstance()->RegistListener(this);
}

void UIStartRootMin::OnDestroy() {
    if (const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance()) layer->RemoveListener(this);
}

void UIStartRootMin::StartUp(bool bUseNetRes, bool bUseBundle, OnStartOkDelegate funcOnStartUpOk) {
    SdkReport::ReportLoadingEnd(LoadingType::loading_init_minigame, 0);
    m_funcOnStartUpOk = std::move(funcOnStartUpOk);
    m_bUseNetRes = bUseNetRes;
    m_bUseBundle = bUseBundle;
    m_state = ST_START;
}

void UIStartRootMin::OnBtnMsgOkQuitGame() {
    PlatformAPI::ExitGame();
}

// The lobby

void UIStartRootMin::AskLobby() {
    if (const int id = ForcedId(); id > 0) {
        m_zelMinGameRes = {.iMiniGameId = id, .iStartShow = 1, .iLandscape = 1};
        return CheckStartMinGame();
    }
    PlatformAPI::SdkCommand("zel_start_up_state");
    SendZelMinGameReq();
    m_pStartLoading->ShowWaitingStep("正在初始化游戏，请稍后", 1);
}

void UIStartRootMin::SendZelMinGameReq() {
    const JsonZelMinGameReq request{.mGameId = AppInfo().iDefaultMiniGameId,
                                    .iOperateType = ZelMinGameResMsg::kQuery,
                                    .packageName = PlatformAPI::GetSelfPackageName()};
    const std::string json = request.ToJson();
    LogStep(fmt::format("SendZelMinGameReq strJsonReq={},len={}", json, json.size()));
    m_iAwaited = ZelMinGameResMsg::kQuery;
    SendRequest(json);
    SdkReport::ReportMiniGameInfoRequest();
}

void UIStartRootMin::SendZelMinGameCheckIdCardReq(const std::string& realName, const std::string& idCard) {
    const JsonZelMinGameReq request{
        .realName = realName, .idCard = idCard, .iOperateType = ZelMinGameResMsg::kIdentityCheck};
    const std::string json = request.ToJson();
    // The text is personal, so the log gets its length only.
    LogStep(fmt::format("SendZelMinGameCheckIdCardReq strJsonReq=,len={}", json.size()));
    SendRequest(json);
    SdkReport::ReportCertRequest();
}

// Every listener hears every answer of this type. One to no request of ours could, taken, confirm an identity that
// nobody entered, start the game from the certification, or end the app.
bool UIStartRootMin::IsAwaited(int iMsgType) {
    if (iMsgType != ZEL_MIN_GAME_REQ_MSG) return false;
    if (m_iAwaited == 0) LogStep("ignored an answer that no request waits for");
    return m_iAwaited != 0;
}

bool UIStartRootMin::HandleHttpError(int iMsgType, const std::string&) {
    if (!IsAwaited(iMsgType)) return false;
    AllowAnotherIdentity();
    ShowFatal("获取信息失败,请检查网络并重启游戏");
    return false;
}

bool UIStartRootMin::HandleHttpMsg(int iMsgType, ByteView pMsg, int iLen) {
    if (!IsAwaited(iMsgType)) return false;
    if (!HoldsResult(iLen)) return HandleHttpError(iMsgType, {});
    HandleZelMinGameRes(ZelMinGameResMsg::Read(pMsg));
    return false;
}

void UIStartRootMin::HandleZelMinGameRes(const ZelMinGameResMsg& reply) {
    LogStep(fmt::format(
        "HandleZelMinGameRes iResult={},iMiniGameId={},iResGlobalRid={},iStartShow={},iLandscape={},iOperateType={},"
        "strH5MinGameUrl={},strVideoUrl={}",
        reply.iResult, reply.iMiniGameId, reply.iResGlobalRid, reply.iStartShow, reply.iLandscape, reply.iOperateType,
        reply.strH5MinGameUrl, reply.strVideoUrl));
    if (reply.iResult != 0) {
        AllowAnotherIdentity();
        return ShowMessage(reply.strError);
    }

    AppInfo().iResGlobalRid = reply.iResGlobalRid;
    const int awaited = std::exchange(m_iAwaited, 0);
    if (reply.iOperateType == awaited)
        return awaited == ZelMinGameResMsg::kQuery ? OnGameChosen(reply) : OnIdentityConfirmed();
    ULog::Log(ULog::_ERROR, fmt::format("{}.HandleZelMinGameRes error iOperateType={}", TAG, reply.iOperateType));
    // Only a confirmation ends the certification; the player may send the identity again.
    if (awaited == ZelMinGameResMsg::kIdentityCheck && m_pCertification) return m_pCertification->Reopen();
    m_state = ST_ENTER_GAME;
}

void UIStartRootMin::OnGameChosen(const ZelMinGameResMsg& reply) {
    m_zelMinGameRes = reply;
    SdkReport::ReportMiniGameInfoResult(reply.iMiniGameId, 0, "");
    if (!MiniGameIdConf::IsValid(reply.iMiniGameId) || reply.iStartShow <= 0)
        m_state = ST_ENTER_GAME;
    else if (NeedCertification(reply.iMiniGameId))
        m_state = ST_WAIT_LOGO_CERTIFICATION;
    else
        CheckStartMinGame();
}

// The certification

bool UIStartRootMin::NeedCertification(int id) {
    if (!MiniGameIdConf::IsBrakkCs(id)) return true;
    if (IsCertifiedElsewhere() || Preferences::GetInt("kz_mini_need_skip_pre_cert") > 0) return false;
    return !StoredIdentity::IsComplete();
}

bool UIStartRootMin::HasVideo() const {
    return Utf16Length(m_zelMinGameRes.strVideoUrl) >= 6;
}

void UIStartRootMin::StartCertification() {
    m_bCertificationShown = false;
    const Ref<UIPVideo> video = HasVideo() ? OpenScreen<UIPVideo>("UIPVideo", GetTransform()) : nullptr;
    if (!video) return ShowCertification();

    m_objVideoPlayer = video->Object();
    // The panel is a child of this object, so it cannot outlive the callbacks' target.
    video->onVideoStarted = [this](auto&&...) { OnVideoStarted(); };
    video->onVideoException = [this](auto&&...) { ShowCertification(); };
    video->PrepareAndPlay(m_zelMinGameRes.strVideoUrl);
}

void UIStartRootMin::OnVideoStarted() {
    if (m_state != ST_CERTIFICATION) return;
    m_pStartLoading->SetVisible(false);
    if (!m_bCertificationShown && !IsCallPending(kShowCertificationCall))
        CallLater(kShowCertificationCall, 2, [this] { ShowCertification(); });
}

void UIStartRootMin::ShowCertification() {
    CancelCalls(kShowCertificationCall);
    if (std::exchange(m_bCertificationShown, true)) return;

    const int id = m_zelMinGameRes.iMiniGameId;
    LogStep(fmt::format("ShowCertification iMiniGameId={}", id));
    SdkReport::SetCertCallSource(fmt::format("play_minigame{}", id));
    if (!m_pCertification)
        m_pCertification =
            OpenScreen<UIPCertification>(HasVideo() ? "UIPCertification2" : "UIPCertification1", GetTransform());
    if (m_pCertification)
        m_pCertification->ShowCertification(StoredIdentity::RealName(), StoredIdentity::IdCard(),
                                            BindWeak(this, &UIStartRootMin::OnIdentityEntered),
                                            BindWeak(this, &UIStartRootMin::ShowMessage));
}

void UIStartRootMin::OnIdentityEntered(const std::string& realName, const std::string& idCard) {
    // A second pair would be stored on the strength of the answer to the first.
    if (m_iAwaited == ZelMinGameResMsg::kIdentityCheck) return;
    if (AppInfo().strAppSection == "test" && realName.empty() && idCard.empty()) {
        CloseCertification();
        return CheckStartMinGame();
    }
    m_iAwaited = ZelMinGameResMsg::kIdentityCheck;
    m_strRealName = realName;
    m_strIDCard = idCard;
    SendZelMinGameCheckIdCardReq(realName, idCard);
}

void UIStartRootMin::OnIdentityConfirmed() {
    StoredIdentity::Store(m_strRealName, m_strIDCard);
    CloseCertification();
    SdkReport::ReportCertResult(0, "");
    SdkReport::ResetCertSuperProperties();
    CheckStartMinGame();
}

void UIStartRootMin::AllowAnotherIdentity() {
    if (std::exchange(m_iAwaited, 0) == ZelMinGameResMsg::kIdentityCheck && m_pCertification)
        m_pCertification->Reopen();
}

void UIStartRootMin::CloseCertification() {
    if (m_objVideoPlayer) Destroy(m_objVideoPlayer);
    if (m_pCertification) m_pCertification->HideCertification();
    m_pStartLoading->SetVisible(true);
}

// The content

void UIStartRootMin::CheckStartMinGame() {
    const int id = m_zelMinGameRes.iMiniGameId;
    if (ForcedId() <= 0) {
        Preferences::SetInt("key_zel_wait_award_mingame_id", id);
        Preferences::Save();
    }
    if (id <= 0) return OnNetResAllEnd(0, "不存在小游戏");

    const std::string awards = StoreAwards(m_zelMinGameRes);
    LogStep(fmt::format("CheckStartMinGame => {}{}: {}", StartKeys::kAwardText, id, awards));
    m_pStartLoading->SetProgressRate(1, 0);
    m_state = m_bUseNetRes ? ST_RES_DOWN : ST_ENTER_GAME;
}

bool UIStartRootMin::IsScriptGame() const {
    return MiniGameIdConf::IsMiniGame(m_zelMinGameRes.iMiniGameId) && Utf16Length(m_zelMinGameRes.strH5MinGameUrl) <= 4;
}

bool UIStartRootMin::CheckHasMiniGameRes() const {
    const int id = m_zelMinGameRes.iMiniGameId;
    if (!MiniGameIdConf::IsMiniGame(id)) return id == AppInfo().iDefaultMiniGameId;
    const std::string marker = MiniGameContent::BundleModule(id) + "/res_info";
    return static_cast<bool>(AssetUtilU5::GetAsset<TextAsset>(marker, ".txt", /*bCache=*/false, /*bShowLog=*/false));
}

void UIStartRootMin::FetchContent() {
    const int id = m_zelMinGameRes.iMiniGameId;
    if (MiniGameIdConf::IsMiniGame(id)) return FetchBundleModule();
    if (MiniGameIdConf::IsBrakkCs(id)) return FetchSceneGame();
    LogStep("Update NoIndependent not down res");
    OnNetResAllEnd(0, "非独立小游戏不更新");
}

void UIStartRootMin::FetchBundleModule() {
    const int id = m_zelMinGameRes.iMiniGameId;
    if (ForcedId() <= 0) {
        if (m_bUseBundle) MiniGameContent::LoadModule(id);
        if (IsScriptGame() && CheckHasMiniGameRes()) {
            LogStep("Update First not down res");
            return OnNetResAllEnd(0, "首次启动不更新");
        }
    }
    UpdateModule(ToLower(MiniGameContent::BundleModule(id)));
    ShowPreparingDownload();
}

void UIStartRootMin::FetchSceneGame() {
    const HttpAppInfo& app = AppInfo();
    const std::string module = MiniGameContent::SceneModule(m_zelMinGameRes.iMiniGameId);
    const ResourceQuery query = ResourceQuery::For(module, app.iResVersionNum);
    if (query.isCustom || app.strResSection != "release") {
        QueryBaseUrl(query, BindWeak(this, &UIStartRootMin::LoadCatalog));
    } else if (const std::string endpoint = Settings::Get(kReleaseEndpointSetting); !endpoint.empty()) {
        const std::string url =
            fmt::format("{}/update/{}/{}_{}", endpoint, ResourceQuery::PlatformName(), module, app.iResVersionNum);
        LogResUrl("Release", url);
        LoadCatalog(url);
    } else {
        return OnBaseUrlFailed(-1, fmt::format("the setting \"{}\" is missing", kReleaseEndpointSetting));
    }
    ShowPreparingDownload();
}

void UIStartRootMin::LoadCatalog(const std::string& strBaseUrl) {
    const std::string module = MiniGameContent::SceneModule(m_zelMinGameRes.iMiniGameId);
    const std::string url =
        MiniGameContent::TakeCatalogUrl(strBaseUrl, module, m_zelMinGameRes.strResVersion, AppInfo());
    m_pStartLoading->SetProgressRate(0, 0);
    m_pStartLoading->ShowStep("正在下载资源，请稍后", true, true, TipsProgressType::Rate);
    m_pStartLoading->GlideToRandomRate(40, 2);
    AddressableUtil::LoadContentCatalogAsync(url, BindWeak(this, &UIStartRootMin::OnCatalogLoaded));
}

void UIStartRootMin::OnCatalogLoaded(bool succeeded) {
    if (!succeeded) return OnSceneGameFetched(false);
    m_pStartLoading->SetProgressRate(0.5f, 0);
    m_pStartLoading->GlideToRandomRate(90, 1);
    AddressableUtil::DownloadDependenciesAsync("startup", BindWeak(this, &UIStartRootMin::OnSceneGameFetched));
}

void UIStartRootMin::OnSceneGameFetched(bool succeeded) {
    const std::string module = MiniGameContent::SceneModule(m_zelMinGameRes.iMiniGameId);
    OnNetResAllEnd(succeeded ? 0 : -1, (succeeded ? "下载资源成功 " : "下载资源失败 ") + module);
}

void UIStartRootMin::EnterGame() {
    const int id = m_zelMinGameRes.iMiniGameId;
    if (m_bUseBundle) MiniGameContent::LoadModule(id);
    if (IsScriptGame() && !CheckHasMiniGameRes())
        ULog::Log(ULog::_ERROR, fmt::format("{}.Update.ST_ENTER_GAME the content of mini game {} is missing", TAG, id));
    m_funcOnStartUpOk(m_zelMinGameRes);
}

}  // namespace vokri::GameBase
