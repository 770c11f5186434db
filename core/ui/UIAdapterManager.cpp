/*
 * Keeps a snapshot of the screen's size, resolution, orientation and safe area, and tells the
 * registered adapters when it is renewed. OnFrame compares the engine's values with the snapshot;
 * a difference goes through ScreenChanged to SetDirty, which recalculates before it marks the
 * adapters. Calculate runs its steps in a fixed order, because the safe area is divided by the
 * screen size stored just before. Scene events also feed in: an unload clears the adapters, and a
 * load in Single mode recalculates.
 */
#include "core/ui/UIAdapterManager.h"

#include <fmt/core.h>

#include "core/ui/ScreenUtility.h"
#include "core/ui/UIAdapter.h"
#include "platform/base/EnumName.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri {

using namespace engine;

namespace {

std::string NamesOf(ScreenChangedReasons reasons) {
    using enum ScreenChangedReasons;
    // All has every bit set, so without this check it would be spelled out as the three single
    // names.
    if (reasons == All) return "All";
    std::vector<std::string> names;
    for (const auto& [flag, name] :
         {std::pair(ScreenSize, "ScreenSize"), std::pair(ScreenResolution, "ScreenResolution"),
          std::pair(ScreenOrientation, "ScreenOrientation")})
        if ((reasons | flag) == reasons) names.emplace_back(name);
    return names.empty() ? "None" : Join(names, ", ");
}

std::string NameOf(const Ref<IAdapt>& adapter) {
    const Ref<RectTransform> rect = adapter ? adapter->rectTransform() : nullptr;
    return rect ? rect->Name() : "";
}

}  // namespace

Vector2 UIAdapterManager::DefaultResolution() {
    // This asks ScreenUtility, which may correct the engine's orientation on the way, and the
    // three getters below do the same.
    return ScreenUtility::IsLandscape() ? DefaultResolutionLandscape : DefaultResolutionPortrait;
}

float UIAdapterManager::DefaultAspectRatio() {
    return ScreenUtility::IsLandscape() ? DefaultAspectRatioLandscape : DefaultAspectRatioPortrait;
}

float UIAdapterManager::MaxHorizontalAspectRatio() {
    // The limits swap sides with the orientation. In landscape the horizontal one (2.17) lies
    // above the default of 1.78 and the vertical one (1.33) below it; in portrait the horizontal
    // one (0.46) lies below the default of 0.5625 and the vertical one (0.75) above it.
    return ScreenUtility::IsLandscape() ? MaxHorizontalAspectRatioLandscape : MaxHorizontalAspectRatioPortrait;
}

float UIAdapterManager::MaxVerticalAspectRatio() {
    return ScreenUtility::IsLandscape() ? MaxVerticalAspectRatioLandscape : MaxVerticalAspectRatioPortrait;
}

void UIAdapterManager::Describe(Type<UIAdapterManager>& type) {
    type.Base<DudoDod::GKBehaviour>()
        .Field("m_Debug", &UIAdapterManager::m_Debug)
        .Field("m_Log", &UIAdapterManager::m_Log);
}

void UIAdapterManager::setOnCalculateSafeArea(OnCalculateSafeArea provider) {
    m_OnCalculateSafeArea = std::move(provider);
    // If nothing can be calculated at the moment, the provider is still kept and serves the next
    // calculation.
    SetDirty();
}

void UIAdapterManager::AddAdapter(const Ref<IAdapt>& adapter) {
    // Adding does not adapt the newcomer, which has to ask for that itself. A repeated add changes
    // nothing and is not logged.
    if (m_Adapters.Add(adapter)) Trace("UIAdapterManager.AddAdapter => " + NameOf(adapter));
}

void UIAdapterManager::RemoveAdapter(const Ref<IAdapt>& adapter) {
    if (m_Adapters.Remove(adapter)) Trace("UIAdapterManager.RemoveAdapter => " + NameOf(adapter));
}

void UIAdapterManager::Adapt() {
    // Calculate has the same check but returns silently, so without this one the adapters would be
    // called with old measurements.
    if (!CanCalculate()) return;
    Trace("UIAdapterManager.Adapt");
    Calculate();
    m_Adapters.Adapt();
}

void UIAdapterManager::SetDirty() {
    if (!CanCalculate()) return;
    Trace("UIAdapterManager.SetDirty");
    Calculate();
    m_Adapters.SetDirty();
}

void UIAdapterManager::ScreenChanged(ScreenChangedReasons reason) {
    if (!CanCalculate()) return;
    Trace(fmt::format("UIAdapterManager.ScreenChanged => reason: {0}", NamesOf(reason)));
    SetDirty();
    // By now the measurements are new, but the adapters have only been marked, so a listener may
    // still find their rectangles as they were.
    m_OnResolutionChanged();
}

void UIAdapterManager::Calculate() {
    if (!CanCalculate()) return;
    Trace("UIAdapterManager.Calculate");
    CalculateScreenSize();
    CalculateResolutionSize();
    CalculateSafeArea();
    m_Prepared = true;
}

void UIAdapterManager::CalculateScreenSize() {
    if (!CanCalculate()) return;
    m_ScreenWidth = Screen::Width();
    m_ScreenHeight = Screen::Height();
    m_ScreenAspectRatio = m_ScreenWidth / m_ScreenHeight;
    // A 2400 by 1080 screen has a ratio of 2.22, which is 1.25 times the landscape design; 1080 by
    // 2400 has 0.45, which is 0.8 times the portrait one.
    m_ScreenAspectRatioMultiple = m_ScreenAspectRatio / DefaultAspectRatio();
    Trace(fmt::format("UIAdapterManager.CalculateScreenWidthHeight => Screen.width: {0}, Screen.height: {1}",
                      Screen::Width(), Screen::Height()));
}

void UIAdapterManager::CalculateResolutionSize() {
    if (!CanCalculate()) return;
    const Resolution resolution = Screen::CurrentResolution();
    m_ResolutionWidth = resolution.width;
    m_ResolutionHeight = resolution.height;
    // CanCalculate vouches for the screen's height but not for the resolution's, hence the guarded
    // division.
    m_ResolutionAspectRatio = DivideOrZero(m_ResolutionWidth, m_ResolutionHeight);
    Trace(fmt::format("UIAdapterManager.CalculateScreenResolution => Screen.currentResolution: ({0}, {1})",
                      resolution.width, resolution.height));
}

void UIAdapterManager::CalculateSafeArea() {
    // The stored width is 0 until CalculateScreenSize has run, and dividing by it would spoil the
    // anchors.
    if (!CanCalculate() || m_ScreenWidth == 0) return;
    // The engine's raw value is stored, not the corrected one, because CheckScreenOrientation
    // compares against the raw one.
    m_Orientation = Screen::Orientation();
    // Without a provider this is the engine's own area; the host's notch insets from
    // ScreenUtility::GetSafeArea count only if a provider brings them in.
    m_SafeArea = m_OnCalculateSafeArea ? m_OnCalculateSafeArea() : ScreenUtility::SafeArea();
    const Vector2 screen(m_ScreenWidth, m_ScreenHeight);
    m_AnchorMin = m_SafeArea.Min() / screen;
    // On a 2400 by 1080 screen, a safe area from (80, 0) to (2360, 1080) gives anchors of about
    // (0.033, 0) and (0.983, 1).
    m_AnchorMax = 1.0f - (screen - m_SafeArea.Max()) / screen;

    // Reading the corrected orientation may turn the screen, which a line that is not written must not do.
    if (!log()) return;
    const ScreenOrientation corrected = ScreenUtility::Orientation();
    Trace(
        fmt::format("UIAdapterManager.CalculateScreenAdaptation => Screen.orientation: {0}, ScreenUtility.Orientation: "
                    "{1}, Screen.safeArea: {2}, safeArea: {3}",
                    EnumName(m_Orientation), EnumName(corrected), ToText(Screen::SafeArea()), ToText(m_SafeArea)));
}

bool UIAdapterManager::CheckScreenSize() const {
    return Screen::Size() != Vector2(m_ScreenWidth, m_ScreenHeight);
}

bool UIAdapterManager::CheckScreenResolution() const {
    const Resolution resolution = Screen::CurrentResolution();
    return Vector2(resolution.width, resolution.height) != Vector2(m_ResolutionWidth, m_ResolutionHeight);
}

bool UIAdapterManager::CheckScreenOrientation() const {
    return Screen::Orientation() != m_Orientation;
}

void UIAdapterManager::OnCreate() {
    Trace("UIAdapterManager.OnCreate");
    // Measures at once where possible, so that the service can be prepared before its first frame.
    Adapt();
    const Ref<UIAdapterManager> self = this;
    m_sceneUnloaded = World::Get().sceneUnloaded.Add([self](const std::string&) { self->OnSceneUnloaded(); });
    m_sceneLoaded =
        World::Get().sceneLoaded.Add([self](const std::string&, SceneMode mode) { self->OnSceneLoaded(mode); });
}

void UIAdapterManager::OnFrame() {
    using Reasons = ScreenChangedReasons;
    const Reasons reason = (CheckScreenSize() ? Reasons::ScreenSize : Reasons::None) |
                           (CheckScreenResolution() ? Reasons::ScreenResolution : Reasons::None) |
                           (CheckScreenOrientation() ? Reasons::ScreenOrientation : Reasons::None);
    // The snapshot changes only when a calculation goes through. A change seen while the service
    // cannot calculate therefore still shows as a difference later, and is handled then.
    if (reason != Reasons::None) ScreenChanged(reason);
}

void UIAdapterManager::OnDestroy() {
    Trace("UIAdapterManager.OnDestroy");
    World::Get().sceneUnloaded.Remove(m_sceneUnloaded);
    World::Get().sceneLoaded.Remove(m_sceneLoaded);
    GKSingletonBehaviour::OnDestroy();
}

void UIAdapterManager::OnSceneLoaded(SceneMode mode) {
    Trace("UIAdapterManager.OnSceneLoaded");
    // A scene loaded in another mode does not trigger a recalculation.
    if (mode == SceneMode::Single) SetDirty();
}

void UIAdapterManager::OnSceneUnloaded() {
    Trace("UIAdapterManager.OnSceneUnloaded");
    m_Adapters.Clear();
}

bool UIAdapterManager::CanCalculate() const {
    // The public calculation steps each ask this for themselves, as they can also be called on
    // their own.
    return IsActive() && Screen::Width() > 0 && Screen::Height() > 0;
}

void UIAdapterManager::Trace(std::string_view line) const {
    // Callers have built the line by the time this check runs, so an argument with side effects
    // needs its own check of log() beforehand, as in CalculateSafeArea.
    if (log()) Log::Info(line);
}

}  // namespace vokri
