/*
 * Adjusts the canvas scaler to the values that the service gives, then adapts the panels on its
 * list. The service reaches it through the registration in UIScreenAdapter, and the panels add
 * themselves when they register. SetDirty takes the same path downwards, from the root to its
 * panels.
 */
#include "uikit/adapters/UIRootAdapter.h"

#include "core/ui/UIAdapterManager.h"
#include "platform/scene/CachedComponent.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIRootAdapter::Describe(Type<UIRootAdapter>& type) {
    type.Base<UIScreenAdapter>()
        .Field("m_allowSetMatchWidthOrHeight", &UIRootAdapter::m_allowSetMatchWidthOrHeight)
        .Field("m_allowSetReferenceResolution", &UIRootAdapter::m_allowSetReferenceResolution);
}

Ref<Canvas> UIRootAdapter::rootCanvas() const {
    return CachedComponent(*this, m_rootCanvas);
}

Ref<CanvasScaler> UIRootAdapter::canvasScaler() const {
    return CachedComponent(*this, m_canvasScaler);
}

bool UIRootAdapter::log() const {
    // Instance() creates a missing service, so Exists() is asked first; a mere question about
    // logging must not bring one to life.
    return UIAdapterManager::Exists() && UIAdapterManager::Instance()->log();
}

void UIRootAdapter::Adapt() {
    if (!IsAdapted()) return;
    if (log()) Log::Info("UIRootAdapter.Adapt => " + Name());
    // The scaler decides the size of the root rectangle, from which the widgets below compute
    // their insets, so it has to be set before the panels adapt.
    AdaptScaler();
    m_listPanel.Adapt();
}

void UIRootAdapter::SetDirty() {
    if (!IsAdapted()) return;
    if (log()) Log::Info("UIRootAdapter.SetDirty => " + Name());
    UIScreenAdapter::SetDirty();
    m_listPanel.SetDirty();
}

void UIRootAdapter::OnCreate() {
    // With a prepared service the scaler is right from creation on, before any Adapt. Otherwise it
    // keeps its own settings until Adapt is called.
    if (UIAdapterManager::Exists() && UIAdapterManager::Instance()->prepared()) AdaptScaler();
}

void UIRootAdapter::AdaptScaler() {
    const Ref<CanvasScaler> scaler = canvasScaler();
    if (!scaler) {
        Log::Error("UIRootAdapter.Adapt => " + Name() + " has no CanvasScaler");
        return;
    }
    if (scaler->Fit() != ScreenFit::WidthOrHeight) return;

    // Reads both settings as a pair, once before and once after the changes, so that a scaler that
    // already had the right values, or may not be changed, is spared the restart below.
    const auto settings = [&] { return std::pair(scaler->MatchWidthOrHeight(), scaler->ReferenceResolution()); };
    const auto before = settings();
    if (m_allowSetMatchWidthOrHeight) scaler->SetMatchWidthOrHeight(UIAdapterManager::Instance()->MatchWidthOrHeight());
    if (m_allowSetReferenceResolution) scaler->SetReferenceResolution(UIAdapterManager::DefaultResolution());
    if (settings() == before) return;

    // A restart resizes the canvas at once, so that the panels adapt to its new size.
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
}

}  // namespace vokri::DudoDod::UIWidgetKit
