#pragma once

#include "platform/ui/canvas/UiComponent.h"

namespace vokri::engine {

/// How a design meets a screen of another shape.
enum class ScreenFit {
    WidthOrHeight,  ///< As the scaler's match value says.
    Inside,         ///< All of the design shows, and the canvas grows on one axis.
    Cover,          ///< The design fills the screen, and the canvas shrinks on one axis.
};

/// Scales the root canvas on its object so that a screen designed for one resolution fits the real one.
/// It acts when it is enabled and at every rebuild; its setters wait for the next of these.
class CanvasScaler : public UiComponent {
public:
    static void Describe(Type<CanvasScaler>& type);

    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    ScreenFit Fit() const { return m_fit; }
    void SetFit(ScreenFit fit) { m_fit = fit; }
    /// 0 keeps the reference width, 1 the reference height; values between blend the two scales geometrically.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }

    /// The scale factor for a screen of this many pixels.
    float FactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_referenceResolution{1280, 720};
    ScreenFit m_fit = ScreenFit::WidthOrHeight;
    float m_matchWidthOrHeight = 0;
};

}  // namespace vokri::engine
