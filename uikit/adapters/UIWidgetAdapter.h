#pragma once

#include "core/ui/UIAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {

class UIPanelAdapter;
class UIRootAdapter;

/// How a widget makes up, along one axis, for what its panel gave up of the screen.
enum class AdaptMode {
    None,
    AlignMin,     ///< Moves out by the left or bottom inset.
    AlignCenter,  ///< Moves from the panel's middle to the screen's.
    AlignMax,     ///< Moves out by the right or top inset.
    StretchMin,   ///< Grows by the left or bottom inset.
    Stretch,      ///< Covers the screen.
    StretchMax,   ///< Grows by the right or top inset.
};

/// Lets a widget on a safe-area panel reach the real edge of the screen, or keep its place on the whole screen. Every
/// adaptation starts from the size and position that the widget had in its first frame.
///
/// Enabled without a root adapter and a panel adapter above it, it logs an error and does nothing.
class UIWidgetAdapter : public UIAdapter {
public:
    static void Describe(engine::Type<UIWidgetAdapter>& type);

    virtual AdaptMode horizontalAdaptMode() const { return m_horizontalAdaptMode; }
    virtual void setHorizontalAdaptMode(AdaptMode value) { Change(m_horizontalAdaptMode, value); }
    virtual AdaptMode verticalAdaptMode() const { return m_verticalAdaptMode; }
    virtual void setVerticalAdaptMode(AdaptMode value) { Change(m_verticalAdaptMode, value); }
    Vector2 originalSize() const { return m_v2OriginalSize; }
    void setOriginalSize(Vector2 value) { Change(m_v2OriginalSize, value); }
    Vector2 originalAnchoredPosition() const { return m_v2OriginalAnchoredPosition; }
    void setOriginalAnchoredPosition(Vector2 value) { Change(m_v2OriginalAnchoredPosition, value); }

    // The nearest on this object or above.
    Ref<UIRootAdapter> root() const;
    Ref<UIPanelAdapter> panel() const;

    void Register() override;
    void Unregister() override;
    bool IsAdapted() const override;
    void Adapt() override;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;

    /// Records what the adaptations start from.
    virtual void Init();
    /// Turns the present size and position into the adapted ones.
    virtual void CalculateAdapter(Vector2& v2AdapterSize, Vector2& v2AdapterAnchoredPosition);
    virtual void CalculateAdapterAxis(int Axis, AdaptMode adaptMode, Vector2& size, Vector2& anchoredPosition);

    /// Stores a setting, and has the widget adapt.
    template <class V>
    void Change(V& field, V value) {
        field = value;
        SetDirty();
    }

    AdaptMode m_horizontalAdaptMode = AdaptMode::None;
    AdaptMode m_verticalAdaptMode = AdaptMode::None;

private:
    mutable Ref<UIRootAdapter> m_root;
    mutable Ref<UIPanelAdapter> m_panel;
    Vector2 m_v2OriginalSize{0, 0};
    Vector2 m_v2OriginalAnchoredPosition{0, 0};
    bool m_bStart = false;
    engine::DrivenTracker m_tracker;
};

}  // namespace vokri::DudoDod::UIWidgetKit
