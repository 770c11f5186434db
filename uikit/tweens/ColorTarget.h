#pragma once

#include "platform/scene/SceneObject.h"

namespace vokri::engine {
class Graphic;
class Light;
class Material;
class SpriteRenderer;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// What gives an object its colour: the first that it has of a graphic, a sprite renderer, a renderer's material and
/// a light. Choosing a material gives the renderer a copy of its own.
class ColorTarget {
public:
    ColorTarget() = default;
    explicit ColorTarget(const engine::SceneMember& object);

    /// Nothing when there is no target, or no longer.
    std::optional<Color> Read() const;
    /// Also switches a light off while the colour is all but black.
    void Write(Color color) const;

private:
    Ref<engine::Graphic> m_graphic;
    Ref<engine::SpriteRenderer> m_spriteRender;
    Ref<engine::Material> m_material;
    Ref<engine::Light> m_light;
};

}  // namespace vokri::DudoDod::UIWidgetKit
