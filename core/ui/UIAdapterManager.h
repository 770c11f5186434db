#pragma once

#include "core/behaviour/GKSingletonBehaviour.h"
#include "core/ui/AdapterList.h"
#include "platform/device/Screen.h"

namespace vokri {

/// What changed about the screen, as bits.
enum class ScreenChangedReasons { None = 0, ScreenSize = 2, ScreenResolution = 4, ScreenOrientation = 8, All = -1 };

constexpr ScreenChangedReasons operator|(ScreenChangedReasons a, ScreenChangedReasons b) {
    return static_cast<ScreenChangedReasons>(static_cast<int>(a) | static_cast<int>(b));
}

/// Measures the screen and its safe area, and has the registered adapters follow whenever either changes.
/// While it is inactive, or the screen has no area, it calculates nothing and tells no one.
class UIAdapterManager : public GKSingletonBehaviour<UIAdapterManager> {
public:
    /// Gives the safe area in pixels from the lower-left corner.
    using OnCalculateSafeArea = Delegate<Rect()>;
    using OnResolutionChanged = Delegate<void()>;

    static constexpr Vector2 DefaultResolutionLandscape{1280, 720};
    static constexpr Vector2 DefaultResolutionPortrait{720, 1280};
    static constexpr float DefaultAspectRatioLandscape = 1.7777778f;
    static constexpr float MaxHorizontalAspectRatioLandscape = 2.1666667f;
    static constexpr float MaxVerticalAspectRatioLandscape = 1.3333334f;
    static constexpr float DefaultAspectRatioPortrait = 0.5625f;
    static constexpr float MaxHorizontalAspectRatioPortrait = 0.46153846f;
    static constexpr float MaxVerticalAspectRatioPortrait = 0.75f;

    // The values for the present orientation.
    static Vector2 DefaultResolution();
    static float DefaultAspectRatio();
    static float MaxHorizontalAspectRatio();
    static float MaxVerticalAspectRatio();

    static void Describe(engine::Type<UIAdapterManager>& type);

    /// While it is empty the engine's safe area is used. Setting it recalculates at once.
    const OnCalculateSafeArea& onCalculateSafeArea() const { return m_OnCalculateSafeArea; }
    void setOnCalculateSafeArea(OnCalculateSafeArea provider);
    /// Raised after a change of the screen has been applied.
    const OnResolutionChanged& onResolutionChanged() const { return m_OnResolutionChanged; }
    void setOnResolutionChanged(OnResolutionChanged callback) { m_OnResolutionChanged = std::move(callback); }

    bool prepared() const { return m_Prepared; }
    bool log() const { return m_Log && m_Debug; }

    float ScreenAspectRatio() const { return m_ScreenAspectRatio; }
    /// The safe area as fractions of the screen.
    Vector2 AnchorMin() const { return m_AnchorMin; }
    Vector2 AnchorMax() const { return m_AnchorMax; }
    /// For the canvas scaler: 1 (keep the height) on a screen at least as wide as the design, else 0.
    float MatchWidthOrHeight() const { return m_ScreenAspectRatioMultiple >= 1 ? 1 : 0; }

    /// Unloading any scene empties the registry.
    void AddAdapter(const Ref<IAdapt>& adapter);
    void RemoveAdapter(const Ref<IAdapt>& adapter);

    /// Recalculates, and adapts every adapter now.
    void Adapt();
    /// Recalculates, and has every adapter adapt at the next layout rebuild.
    void SetDirty() override;
    void ScreenChanged(ScreenChangedReasons reason);

    void Calculate();
    void CalculateScreenSize();
    void CalculateResolutionSize();
    /// Goes by the screen size as last calculated.
    void CalculateSafeArea();
    void CalculateScreenResolution() { CalculateResolutionSize(); }
    void CalculateScreenAdaptation() { CalculateSafeArea(); }

    // Whether the engine's value differs from the one last calculated with.
    bool CheckScreenSize() const;
    bool CheckScreenResolution() const;
    bool CheckScreenOrientation() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool CanCalculate() const;
    void OnSceneLoaded(engine::SceneMode mode);
    void OnSceneUnloaded();
    void Trace(std::string_view line) const;

    OnCalculateSafeArea m_OnCalculateSafeArea;
    OnResolutionChanged m_OnResolutionChanged;
    AdapterList m_Adapters;
    bool m_Prepared = false;
    bool m_Debug = false;
    bool m_Log = false;

    float m_ScreenWidth = 0;
    float m_ScreenHeight = 0;
    float m_ScreenAspectRatio = 0;
    float m_ScreenAspectRatioMultiple = 0;  ///< Over the design's ratio.
    float m_ResolutionWidth = 0;
    float m_ResolutionHeight = 0;
    float m_ResolutionAspectRatio = 0;
    engine::ScreenOrientation m_Orientation = engine::ScreenOrientation::Unknown;
    Rect m_SafeArea;
    Vector2 m_AnchorMin{0, 0};
    Vector2 m_AnchorMax{1, 1};

    ListenerToken m_sceneLoaded = ListenerToken::None;
    ListenerToken m_sceneUnloaded = ListenerToken::None;
};

}  // namespace vokri
