/*
 * Turns a screen size into one scale factor for the canvas on the same object. FactorFor only
 * computes. Enabling asks the canvas to fit itself, and disabling sets its factor back to 1.
 */
#include "platform/ui/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/Canvas.h"

namespace vokri::engine {

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Base<Component>()
        .Requires<Canvas>()
        .Field("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("fit", &CanvasScaler::m_fit)
        .Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
}

float CanvasScaler::FactorFor(Vector2 screenSize) const {
    const Vector2 factors = screenSize / m_referenceResolution;
    if (m_fit == ScreenFit::Inside) return std::min(factors.x, factors.y);
    if (m_fit == ScreenFit::Cover) return std::max(factors.x, factors.y);
    const float match = Clamp01(m_matchWidthOrHeight);
    // A weighted geometric mean: 2560x720 against 1280x720 gives factors 2 and 1, so a match of
    // 0.5 yields about 1.41.
    return std::pow(factors.x, 1 - match) * std::pow(factors.y, match);
}

void CanvasScaler::OnEnable() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

void CanvasScaler::OnDisable() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

}  // namespace vokri::engine
