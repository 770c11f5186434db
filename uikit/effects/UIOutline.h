#pragma once

#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::engine {
class Shader;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Outlines its graphic through a shader instead of with copies of the mesh. Every triangle grows by the thickness
/// while its texture stays in place, and carries the bounds of its own texels in uv1 (minimum) and uv2 (maximum), so
/// that the shader can tell them from the margin. It works while disabled too, and does nothing without the shader.
class UIOutline : public engine::MeshEffect {
public:
    static constexpr std::string_view kShaderName = "Custom/UIWidgetKit/Transparent Outline";

    static void Describe(engine::Type<UIOutline>& type);

    /// Unless one was set, the one of `kShaderName`.
    Ref<engine::Shader> shader() const;
    void setShader(const Ref<engine::Shader>& shader);
    // These two reach the material at the next `Refresh`.
    Color color() const { return m_colOutline; }
    void setColor(Color color) { m_colOutline = color; }
    int thickness() const { return m_iThickness; }
    void setThickness(int thickness) { m_iThickness = engine::Clamp(thickness, 0, 10); }

    /// Gives the graphic a new material, which this component owns.
    void RefreshMaterial();
    /// Passes colour and thickness to whatever material the graphic has, and rebuilds the graphic.
    void Refresh();

    void ModifyMesh(engine::MeshBuilder& mesh) override;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ProcessVertices(std::span<engine::UiVertex> triangles) const;

    mutable Ref<engine::Shader> m_shader;
    Color m_colOutline = engine::kWhite;
    int m_iThickness = 1;
    Ref<engine::Material> m_matOutline;
    std::vector<engine::UiVertex> m_listVertice;  ///< Kept for its memory.
};

}  // namespace vokri::DudoDod::UIWidgetKit
