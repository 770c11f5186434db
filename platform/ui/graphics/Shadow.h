#pragma once

#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::engine {

/// Draws a shifted copy of the graphic behind it, in one colour. The copy fades with the graphic.
class Shadow : public MeshEffect {
public:
    static void Describe(Type<Shadow>& type);

    Color EffectColor() const { return m_color; }
    void SetEffectColor(Color color);
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    void ModifyMesh(MeshBuilder& mesh) override;

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_offset{1, -1};
    std::vector<UiVertex> m_triangles;  ///< Kept for its memory.
};

}  // namespace vokri::engine
