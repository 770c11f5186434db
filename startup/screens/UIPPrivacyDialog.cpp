/*
 * Asks for consent and carries the answer to the caller's callback. Show finds a parent, opens one
 * of two templates and then hands over the exit flag and the listener. The link buttons open a web
 * view and leave the dialog open. Agreeing, or refusing without the exit flag, ends in Close,
 * which reports the result and calls the listener; refusing with the flag set leads to the message
 * box and the exit of the game.
 */
#include "startup/screens/UIPPrivacyDialog.h"

#include "core/host/PlatformAPI.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/ui/canvas/Canvas.h"
#include "startup/analytics/SdkReport.h"
#include "startup/screens/ScreenParts.h"
#include "startup/screens/UIPMessageBox.h"
#include "uikit/sorting/AutoCanvas.h"

namespace vokri {

using namespace engine;
using namespace GameBase::Sdk;
using enum PrivacyPanelOperationType;

namespace {

constexpr int kAgreed = 0;
constexpr int kRefused = 1;

void AskHostForUrl(std::string_view command, std::string& url) {
    // An answer of 3 UTF-16 units or fewer counts as none and leaves `url` at its default: "n/a"
    // changes nothing, while a full address replaces it.
    if (std::string answer = PlatformAPI::SdkCommand(command); Utf16Length(answer) > 3) url = std::move(answer);
}

void ReportClick(PrivacyPanelOperationType operation, std::string_view handler) {
    SdkReport::ReportPrivacyPanelOperation(operation);
    Log::Info(handler);
}

Ref<Transform> FindUiRoot() {
    for (const std::string_view name : {"UIStartRoot", "UIMainRoot"})
        if (const Ref<SceneObject> root = SceneObject::Find(name)) return root->GetTransform();
    return nullptr;
}

}  // namespace

// The templates reach the handlers through these strings, so a handler renamed here needs its
// templates changed too.
void UIPPrivacyDialog::Describe(Type<UIPPrivacyDialog>& type) {
    type.Base<Component>()
        .Method("OnBtnPrivacy", &UIPPrivacyDialog::OnBtnPrivacy)
        .Method("OnBtnService", &UIPPrivacyDialog::OnBtnService)
        .Method("OnBtnThirdShare", &UIPPrivacyDialog::OnBtnThirdShare)
        .Method("OnBtnAgree", &UIPPrivacyDialog::OnBtnAgree)
        .Method("OnBtnReject", &UIPPrivacyDialog::OnBtnReject);
}

void UIPPrivacyDialog::ServeSdkCommand() {
    PlatformAPI::PrivacyCallSourceHook() = [](const std::string& source) { SdkReport::SetPrivacyCallSource(source); };
    // The hook gets `exitOnRefusal` before the callback, while Show takes it last. No parent is
    // passed, so Show searches for a root itself.
    PlatformAPI::PrivacyDialogHook() = [](bool isUpdate, bool exitOnRefusal, OnPrivacyDialogResult onResult) {
        Show(isUpdate, nullptr, std::move(onResult), exitOnRefusal);
    };
}

void UIPPrivacyDialog::Show(bool bUpdatePrivacy, Ref<Transform> transParant, OnPrivacyDialogResult funcOnResult,
                            bool bNeedCloseApp) {
    Log::Info("UIPPrivacyDialog.Show --- 1");
    if (!transParant) transParant = FindUiRoot();
    // With no root to open under, the call ends here and the caller gets no result.
    if (!transParant) return Log::Error("UIPPrivacyDialog.Show 没有找到 UIMainRoot");

    const auto dialog =
        OpenScreen<UIPPrivacyDialog>(bUpdatePrivacy ? "UIPPrivacyUpdateDialog" : "UIPPrivacyDialog", transParant);
    if (!dialog) return;
    // These two arrive after OpenScreen has returned, so code in OnCreate cannot count on them.
    dialog->SetNeedCloseApp(bNeedCloseApp);
    dialog->SetListener(std::move(funcOnResult));
}

void UIPPrivacyDialog::OnCreate() {
    CreateMessageBox();
    AskHostForUrl("get_privacy_url", m_strPrivacyUrl);
    AskHostForUrl("get_service_url", m_strServiceUrl);
    AskHostForUrl("get_thirdshare_url", m_strThirdShareUrl);
}

void UIPPrivacyDialog::OnFirstFrame() {
    SdkReport::ReportPrivacyShowPanel();
}

void UIPPrivacyDialog::CreateMessageBox() {
    // Always the built-in one, whatever downloaded content has replaced it with.
    const std::string path = PlatformAPI::g_strLocalFileDir + "/MainGame/UIPrefabs/UIPMessageBox";
    const auto original = BuiltIn::Load<SceneObject>(path);
    // The dialog works on without the box: m_messageBox stays null, and OnBtnReject then exits
    // without asking.
    if (!original) return Log::Error("UIPPrivacyDialog: there is no " + path);

    m_messageBox = Instantiate(original, GetTransform())->GetOrAddComponent<UIPMessageBox>();
    const auto sorting = m_messageBox->GetComponent<GameBase::AutoCanvas>();
    // Puts the box one step above the dialog, for example at 11 over a dialog at 10. Without
    // either canvas the box keeps its own order.
    if (const auto canvas = GetComponent<Canvas>(); sorting && canvas)
        sorting->m_iGlobleOrder = canvas->SortingOrder() + 1;
    SetShown(m_messageBox, false);
}

void UIPPrivacyDialog::OnBtnPrivacy() {
    ReportClick(privacy_click_privacy, "OnBtnPrivacy");
    PlatformAPI::OpenWebView(m_strPrivacyUrl, "隐私政策", true);
}

void UIPPrivacyDialog::OnBtnService() {
    ReportClick(privacy_click_agreement, "OnBtnService");
    PlatformAPI::OpenWebView(m_strServiceUrl, "用户协议", true);
}

void UIPPrivacyDialog::OnBtnThirdShare() {
    ReportClick(privacy_click_manifest, "OnBtnThirdShare");
    PlatformAPI::OpenWebView(m_strThirdShareUrl, "第三方信息共享清单", true);
}

void UIPPrivacyDialog::OnBtnAgree() {
    ReportClick(privacy_click_agree, "OnBtnAgree");
    Close(kAgreed);
}

void UIPPrivacyDialog::OnBtnReject() {
    ReportClick(privacy_click_refuse, "OnBtnReject");
    if (!m_bNeedCloseApp) return Close(kRefused);

    // The exit does not go through Close, so ReportPrivacyResult is not called on this path;
    // ReportClick above has already recorded the refusal.
    const auto exitApp = [] { PlatformAPI::ExitGame(); };
    if (!m_messageBox) return exitApp();
    // Cancel has nothing to do, but needs a callback to be shown.
    m_messageBox->ShowMsgBox("您确定要拒绝用户协议和隐私政策和第三方信息共享清单吗？拒绝后将直接退出游戏客户端哦",
                             exitApp, [] {});
}

void UIPPrivacyDialog::ExecuteResult(int iResult) {
    SdkReport::ReportPrivacyResult(iResult);
    m_funcOnResult(iResult);
}

void UIPPrivacyDialog::Close(int iResult) {
    // ExecuteResult still reads m_funcOnResult after this call, so the component has to outlive
    // it.
    Destroy(Object());
    ExecuteResult(iResult);
}

}  // namespace vokri
