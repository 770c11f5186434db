/*
 * Picks one carrier of colour on an object at construction, then reads and writes through it. The
 * constructor stops at the first match, so at most one of the four references is set, and Write
 * can test them all without painting twice.
 */
#include "uikit/tweens/ColorTarget.h"

#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

ColorTarget::ColorTarget(const SceneMember& object) {
    m_graphic = object.GetComponent<Graphic>();
    if (m_graphic) return;
    m_spriteRender = object.GetComponent<SpriteRenderer>();
    if (m_spriteRender) return;
    if (const Ref<Renderer> renderer = object.GetComponent<Renderer>()) m_material = renderer->OwnMaterial();
    if (!m_material) m_light = object.GetComponent<Light>();
}

std::optional<Color> ColorTarget::Read() const {
    if (m_graphic) return m_graphic->GetColor();
    if (m_spriteRender) return m_spriteRender->color;
    if (m_material) return m_material->MainColor();
    if (m_light) return m_light->color;
    return std::nullopt;
}

void ColorTarget::Write(Color color) const {
    if (m_graphic) m_graphic->SetColor(color);
    if (m_spriteRender) m_spriteRender->color = color;
    if (m_material) m_material->SetMainColor(color);
    if (m_light) {
        m_light->color = color;
        // Judged by the sum: 0.003 in each channel makes 0.009 and turns the light off, 0.004
        // makes 0.012 and turns it on.
        m_light->SetEnabled(color.r + color.g + color.b > 0.01f);
    }
}

}  // namespace vokri::DudoDod::UIWidgetKit
