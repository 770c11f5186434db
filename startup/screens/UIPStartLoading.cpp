/*
 * Shows the progress of the start-up as a bar and a line of tips. Progress comes in as a count or
 * as a rate, and both end in SetProgressRate, which stops a running glide and then either starts a
 * new one or sets the bar at once. UpdateProgress does the drawing for both ways. The tips type
 * decides whether the text at the right follows the count, the percentage or the caller, so the
 * order of moving the bar and writing that text matters.
 */
#include "startup/screens/UIPStartLoading.h"

#include <fmt/core.h>

#include <cmath>

#include "core/content/AssetUtilU5.h"
#include "platform/base/Number.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"
#include "platform/content/Texture.h"
#include "platform/scene/Time.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Text.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/ScreenParts.h"

namespace vokri::GameBase {

using namespace engine;

void UIPStartLoading::OnCreate() {
    const Ref<SceneObject> base = FindPart("Base", this);
    const HttpAppInfo& app = AppInfo();
    SetLabel(FindPart("txt_version", FindPart("Version", base)),
             fmt::format("App v{} Res v{}", app.iVersionNum, app.iResVersionNum));

    const Ref<SceneObject> content = FindPart("Content", base);
    FindProgressParts(content);
    // The bar and the tips stay hidden until a step begins; ShowStep brings them out.
    SetProgressAndTipsVisible(false);
    SetShown(FindPart("SafeArea", content), false);
    SetShown(FindPart("goCopyright", content), true);

    if (const auto logo = FindPart<RawImage>("raw_logo", base)) LoadLogo(logo);

    m_goRepair = FindPart("btn_repair", base);
    // The action is read at the click, not here, so SetRepairCallback may come after creation or
    // replace an earlier action.
    OnClickOf(m_goRepair, [self = Ref(this)] {
        if (self) self->m_pRepairAction();
    });

    m_goVersionInfo = FindPart("VersionInfo", this);
    m_txtVersionInfo = FindPart<Text>("txt_info", m_goVersionInfo);
    SetShown(m_goVersionInfo, false);
}

void UIPStartLoading::OnDestroy() {
    Destroy(m_logo);
}

void UIPStartLoading::FindProgressParts(const Ref<SceneObject>& content) {
    m_goProgress = FindPart("Progress", content);
    m_imgProgressFg = FindPart<Image>("img_progress_fg", m_goProgress);
    m_txtProgress = FindPart<Text>("txt_progress", m_goProgress);

    m_goTips = FindPart("Tips", content);
    m_txtTipsContentLeft = FindPart<Text>("txt_content_left", m_goTips);
    m_goLeftPoints = FindPart("Points", m_txtTipsContentLeft);
    m_txtTipsProgressRight = FindPart<Text>("txt_progress_right", m_goTips);
    m_txtTipsContentCenter = FindPart<Text>("txt_content_center", m_goTips);
    m_goCenterPoints = FindPart("Points", m_txtTipsContentCenter);
}

void UIPStartLoading::LoadLogo(const Ref<RawImage>& image) {
    m_logo = AssetUtilU5::LoadTextureInStream("logo2.png");
    if (m_logo) image->SetTexture(m_logo);
    // Without a texture the image is hidden rather than left blank.
    SetShown(image, static_cast<bool>(m_logo));
}

void UIPStartLoading::SetVisible(bool bVisible) {
    Object()->SetActive(bVisible);
}

void UIPStartLoading::SetProgressAndTipsVisible(bool bVisible) {
    SetShown(m_goProgress, bVisible);
    SetShown(m_goTips, bVisible);
}

void UIPStartLoading::SetProgressTextVisible(bool bVisible) {
    SetShown(m_txtProgress, bVisible);
}

void UIPStartLoading::SetShowRepair(bool bShow) {
    SetShown(m_goRepair, bShow);
}

void UIPStartLoading::ShowVersionInfo(const std::string& strInfo) {
    // Counts UTF-16 units, not bytes: two Chinese characters take 6 bytes in UTF-8 and are still
    // too short.
    if (Utf16Length(strInfo) < 3) return;
    SetLabel(m_txtVersionInfo, strInfo);
    SetShown(m_goVersionInfo, true);
}

// The tips

void UIPStartLoading::SetTipsContentVisible(bool bProgressVisible, bool bPointVisible, TipsProgressType iType) {
    SetShown(m_txtTipsContentLeft, bProgressVisible);
    SetShown(m_txtTipsProgressRight, bProgressVisible);
    SetShown(m_txtTipsContentCenter, !bProgressVisible);
    // Both sets of points take the same flag, since each sits below its own text and one of the
    // two texts is shown at a time.
    SetShown(m_goLeftPoints, bPointVisible);
    SetShown(m_goCenterPoints, bPointVisible);
    // Storing the type redraws nothing. The text at the right follows it from the next
    // UpdateProgress or RefreshProgressCount on.
    m_iTipsProgressType = iType;
}

void UIPStartLoading::SetTipsContent(const std::string& strContent) {
    // Both labels get the text, so SetTipsContentVisible can switch between them without knowing
    // it.
    SetLabel(m_txtTipsContentLeft, strContent);
    SetLabel(m_txtTipsContentCenter, strContent);
}

void UIPStartLoading::SetTipsProgress(const std::string& strProgress) {
    SetLabel(m_txtTipsProgressRight, strProgress);
}

void UIPStartLoading::ShowStep(const std::string& strTips, bool bProgressVisible, bool bPointVisible,
                               TipsProgressType iType) {
    SetTipsContent(strTips);
    SetTipsProgress("");
    SetProgressTextVisible(false);
    SetTipsContentVisible(bProgressVisible, bPointVisible, iType);
    SetProgressAndTipsVisible(true);
}

void UIPStartLoading::ShowWaitingStep(const std::string& strTips, float fLerpDuration) {
    // A glide starts from the rate on show, so the bar is first put back to 0.
    SetProgressRate(0, 0);
    GlideToRandomRate(90, fLerpDuration);
    ShowStep(strTips, true, true, TipsProgressType::Rate);
}

void UIPStartLoading::ShowFinished() {
    // The bar moves before ShowStep because the previous tips type may still be Rate. This call
    // then writes "100%" at the right, and ShowStep clears it.
    SetProgressRate(1, 0);
    ShowStep("", false, false, TipsProgressType::Custom);
}

void UIPStartLoading::ShowDownload(float fRate, float fMegabytes, float fTotalMegabytes) {
    // The bar moves first: under the Rate type it writes a percentage at the right, which the
    // megabytes then replace.
    SetProgressRate(fRate, 0);
    SetTipsProgress(fmt::format("{}M/{}M", ToFixed(fMegabytes, 2), ToFixed(fTotalMegabytes, 2)));
}

// The bar

void UIPStartLoading::SetTotalProgressCount(float fTotal) {
    m_fTotalProgressCount = fTotal;
    SetCurrentProgressCount(0, 0);
}

void UIPStartLoading::SetCurrentProgressCount(float fCurrent, float fLerpDuration) {
    m_fCurProgressCount = fCurrent;
    RefreshProgressCount(fLerpDuration);
}

void UIPStartLoading::RefreshProgressCount(float fLerpDuration) {
    // Keeps the division below from a total of 0. The current count is already stored by then, and
    // the bar stays where it is.
    if (m_fTotalProgressCount <= 0) return;
    // With 2 of 8 the bar heads for 0.25. The count's text below changes at once, even while the
    // bar still glides.
    SetProgressRate(m_fCurProgressCount / m_fTotalProgressCount, fLerpDuration);
    if (m_iTipsProgressType == TipsProgressType::Count)
        SetTipsProgress(ToText(m_fCurProgressCount) + "/" + ToText(m_fTotalProgressCount));
}

void UIPStartLoading::SetProgressRate(float fRate, float fLerpDuration) {
    // An earlier glide has to end first, or two routines would write the bar in turn.
    StopLerpProgress();
    m_fCurProgressRate = std::isnan(fRate) ? 0 : Clamp01(fRate);
    // A hidden screen runs no routine.
    if (fLerpDuration > 0 && m_fCurProgressRate > 0 && Object()->IsActiveInHierarchy())
        m_pLerpCoroutine = StartRoutine(Glide(m_fCurProgressRate, fLerpDuration));
    else
        UpdateProgress(m_fCurProgressRate);
}

void UIPStartLoading::GlideToRandomRate(int iLowestPercent, float fLerpDuration) {
    // The cast comes before the division: 93 gives 0.93, where whole numbers would give 0.
    SetProgressRate(static_cast<float>(Random::Range(iLowestPercent, iLowestPercent + 10)) / 100, fLerpDuration);
}

void UIPStartLoading::StopLerpProgress() {
    // Leaves an empty handle behind. The first SetProgressRate also arrives here with an empty
    // one, so Stop has to accept it.
    std::exchange(m_pLerpCoroutine, {}).Stop();
}

void UIPStartLoading::UpdateProgress(float fRate) {
    // Written nowhere else, so it is what the bar really shows, and the next glide starts from it.
    m_fShowProgressRate = fRate;
    if (m_imgProgressFg) m_imgProgressFg->SetFillAmount(fRate);
    const std::string percentage = fmt::format("{}%", ToInt<int>(fRate * 100));
    SetLabel(m_txtProgress, percentage);
    if (m_iTipsProgressType == TipsProgressType::Rate) SetTipsProgress(percentage);
}

Routine UIPStartLoading::Glide(float fTarget, float fDuration) {
    // For example, 2 seconds at 60 frames a second make 120 frames, and a way from 0 to 0.9 gives
    // steps of 0.0075. A target frame rate of 0 or less gives no steps, and the bar jumps to the
    // target after one frame.
    const float frames = fDuration * static_cast<float>(Time::TargetFrameRate());
    const float step = frames > 0 ? (fTarget - m_fShowProgressRate) / frames : 0;
    m_fLerpProgressRate = m_fShowProgressRate;
    UpdateProgress(m_fLerpProgressRate);
    co_await NextFrame();

    for (int i = 0; static_cast<float>(i) < frames; ++i) {
        m_fLerpProgressRate += step;
        UpdateProgress(m_fLerpProgressRate);
        co_await NextFrame();
    }
    // The added steps gather rounding errors, and 7.5 frames take 8 passes, so the end value is
    // set outright.
    m_fLerpProgressRate = fTarget;
    UpdateProgress(fTarget);
}

}  // namespace vokri::GameBase
