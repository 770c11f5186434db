#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Image;
class RawImage;
class Text;
class Texture2D;
}  // namespace vokri::engine

namespace vokri::GameBase {

/// What the text at the right of the tips line shows.
enum class TipsProgressType {
    Custom,  ///< What the caller writes.
    Count,   ///< "current/total"
    Rate,    ///< The bar's percentage.
};

/// The loading screen of the start-up: a bar, a line of tips, the versions and a repair button. It shows what its
/// callers set and has no flow of its own. Whatever its template lacks is skipped.
class UIPStartLoading : public engine::Component {
public:
    void SetVisible(bool bVisible);
    void SetProgressAndTipsVisible(bool bVisible);
    /// The percentage on the bar.
    void SetProgressTextVisible(bool bVisible);

    /// With `bProgressVisible` the tips stand at the left and their progress at the right; without, in the centre.
    void SetTipsContentVisible(bool bProgressVisible, bool bPointVisible, TipsProgressType iType);
    void SetTipsContent(const std::string& strContent);
    void SetTipsProgress(const std::string& strProgress);

    /// Begins a step: shows the bar without its percentage, and these tips with an empty progress. The bar stays put.
    void ShowStep(const std::string& strTips, bool bProgressVisible, bool bPointVisible, TipsProgressType iType);
    /// Begins a step of unknown length, in which the bar glides from 0 to somewhere from 90 to 99 per cent.
    void ShowWaitingStep(const std::string& strTips, float fLerpDuration);
    /// Fills the bar and leaves the tips line empty.
    void ShowFinished();
    /// Moves the bar at once, and writes "1.50M/3.00M" as the tips' progress.
    void ShowDownload(float fRate, float fMegabytes, float fTotalMegabytes);

    /// Also sets the current count to 0.
    void SetTotalProgressCount(float fTotal);
    void SetCurrentProgressCount(float fCurrent, float fLerpDuration);
    /// Moves the bar to the counts' ratio, if the total is above 0.
    void RefreshProgressCount(float fLerpDuration);
    /// The rate is limited to 0..1, and NaN counts as 0. A rate of 0 shows at once. A glide is counted in frames, at
    /// the target frame rate.
    void SetProgressRate(float fRate, float fLerpDuration);
    /// For a wait of unknown length: glides to one of the ten whole percentages from `iLowestPercent`.
    void GlideToRandomRate(int iLowestPercent, float fLerpDuration);
    /// The bar keeps the value on show.
    void StopLerpProgress();

    float TotalProgressCount() const { return m_fTotalProgressCount; }
    float CurProgressCount() const { return m_fCurProgressCount; }
    /// The last target.
    float CurProgressRate() const { return m_fCurProgressRate; }
    float LerpProgressRate() const { return m_fLerpProgressRate; }
    float ShowProgressRate() const { return m_fShowProgressRate; }

    void SetShowRepair(bool bShow);
    void SetRepairCallback(Delegate<void()> callback) { m_pRepairAction = std::move(callback); }

    /// Opens the panel that tells what the new content brings. Ignores a text of fewer than 3 characters.
    void ShowVersionInfo(const std::string& strInfo);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FindProgressParts(const Ref<engine::SceneObject>& content);
    void LoadLogo(const Ref<engine::RawImage>& image);
    void UpdateProgress(float fRate);
    Routine Glide(float fTarget, float fDuration);

    Ref<engine::SceneObject> m_goProgress;
    Ref<engine::Image> m_imgProgressFg;
    Ref<engine::Text> m_txtProgress;
    Ref<engine::SceneObject> m_goTips;
    Ref<engine::Text> m_txtTipsContentLeft;
    Ref<engine::SceneObject> m_goLeftPoints;
    Ref<engine::Text> m_txtTipsProgressRight;
    Ref<engine::Text> m_txtTipsContentCenter;
    Ref<engine::SceneObject> m_goCenterPoints;
    Ref<engine::Texture2D> m_logo;  ///< Owned.
    Ref<engine::SceneObject> m_goRepair;
    Ref<engine::SceneObject> m_goVersionInfo;
    Ref<engine::Text> m_txtVersionInfo;

    TipsProgressType m_iTipsProgressType = TipsProgressType::Custom;
    float m_fTotalProgressCount = 0;
    float m_fCurProgressCount = 0;
    float m_fCurProgressRate = 0;
    float m_fLerpProgressRate = 0;
    float m_fShowProgressRate = 0;
    RoutineHandle m_pLerpCoroutine;
    Delegate<void()> m_pRepairAction;
};

/// A size in the unit that the screen shows.
inline float Megabytes(int64_t bytes) {
    return static_cast<float>(bytes) / (1 << 20);
}

/// How far a job has come; 0 while its total is unknown.
inline float ProgressOf(int64_t done, int64_t total) {
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0;
}

}  // namespace vokri::GameBase
