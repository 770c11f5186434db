/*
 * Writes one alpha to whichever part of the object shows it. Cache chooses that part once, before
 * the first read or write, and setValue then tries the canvas group, the colour target and the
 * light in that order.
 */
#include "uikit/tweens/UITweenAlpha.h"

#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

Ref<UITweenAlpha> UITweenAlpha::Begin(const Ref<SceneObject>& go, float duration, float alpha, float delay) {
    return Launch<UITweenAlpha>(go, duration, alpha, delay);
}

float UITweenAlpha::value() {
    Cache();
    return m_fAlpha;
}

void UITweenAlpha::setValue(float value) {
    Cache();
    m_fAlpha = value;
    if (m_canvasGroup)
        m_canvasGroup->SetAlpha(value);
    else if (const std::optional<Color> color = m_target.Read())
        m_target.Write(color->WithAlpha(value));
    else if (m_light)
        m_light->intensity = m_fBaseIntensity * value;
}

void UITweenAlpha::Cache() {
    if (std::exchange(m_bCached, true)) return;
    m_canvasGroup = GetComponent<CanvasGroup>();
    // Unlike for a colour, a light comes before a material.
    if (!GetComponent<Graphic>() && !GetComponent<SpriteRenderer>()) {
        // The group takes precedence in setValue, so a light would never be reached.
        if (m_canvasGroup) return;
        m_light = GetComponent<Light>();
    }
    // The intensity found here counts as alpha 1: from 2, an alpha of 0.25 gives 0.5.
    if (m_light)
        m_fBaseIntensity = m_light->intensity;
    else
        m_target = ColorTarget(*this);
}

}  // namespace vokri::DudoDod::UIWidgetKit
