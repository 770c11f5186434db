#pragma once

#include "platform/render/Shader.h"

namespace vokri::engine {

/// A shader and values for its properties, which start at the shader's defaults. A value that the shader does not
/// declare is kept, but means nothing.
///
/// A ".mat" file: {"shader": "path", "queue": 3000, "properties": {"_Color": "#FF8000"}}
class Material : public Asset, public PropertyBlock {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kMainColor = "_Color";

    static void Describe(Type<Material>& type);

    explicit Material(const Ref<Shader>& shader = nullptr);

    /// An independent material with the same name, shader and values.
    Ref<Material> Copy() const;

    const Ref<Shader>& GetShader() const { return m_shader; }
    void SetShader(const Ref<Shader>& shader);
    /// Whether the shader declares it.
    bool HasProperty(std::string_view name) const;

    Color MainColor() const { return GetColor(kMainColor); }
    void SetMainColor(Color color) { SetColor(kMainColor, color); }
    Ref<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(const Ref<Texture>& texture) { SetTexture(kMainTexture, texture); }
    Vector2 TextureOffset(std::string_view texture = kMainTexture) const;
    void SetTextureOffset(std::string_view texture, Vector2 offset);

    /// The shader's queue until one is set; setting a negative one goes back to that.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { m_queue = queue; }

private:
    Ref<Shader> m_shader;
    int m_queue = -1;
    PropertyBlock m_textureOffsets;
};

}  // namespace vokri::engine
