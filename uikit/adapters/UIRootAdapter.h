#pragma once

#include "core/ui/AdapterList.h"
#include "uikit/adapters/UIScreenAdapter.h"

namespace vokri::engine {
class Canvas;
class CanvasScaler;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// Sits on the root of a canvas. It sets the canvas scaler so that the whole design fits the screen, and passes
/// adaptation on to the panels below. A scaler that does not match by width or height is left alone.
class UIRootAdapter : public UIScreenAdapter {
public:
    static void Describe(engine::Type<UIRootAdapter>& type);

    Ref<engine::Canvas> rootCanvas() const;
    Ref<engine::CanvasScaler> canvasScaler() const;

    bool allowSetMatchWidthOrHeight() const { return m_allowSetMatchWidthOrHeight; }
    void setAllowSetMatchWidthOrHeight(bool value) { m_allowSetMatchWidthOrHeight = value; }
    bool allowSetReferenceResolution() const { return m_allowSetReferenceResolution; }
    void setAllowSetReferenceResolution(bool value) { m_allowSetReferenceResolution = value; }
    /// The service's switch.
    bool log() const;

    void AddPanel(const Ref<IAdapt>& panel) { m_listPanel.Add(panel); }
    void RemovePanel(const Ref<IAdapt>& panel) { m_listPanel.Remove(panel); }

    void Adapt() override;
    void SetDirty() override;

protected:
    void OnCreate() override;

private:
    void AdaptScaler();

    mutable Ref<engine::Canvas> m_rootCanvas;
    mutable Ref<engine::CanvasScaler> m_canvasScaler;
    AdapterList m_listPanel;
    bool m_allowSetMatchWidthOrHeight = true;
    bool m_allowSetReferenceResolution = true;
};

}  // namespace vokri::DudoDod::UIWidgetKit
