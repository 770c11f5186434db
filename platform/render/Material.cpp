/*
 * Ties a shader to a block of values and a draw queue. Setting a shader fills in defaults for
 * missing values, while those already present stay.
 */
#include "platform/render/Material.h"

namespace vokri::engine {

void Material::Describe(Type<Material>& type) {
    type.Property("shader", &Material::GetShader, &Material::SetShader)
        .Field("queue", &Material::m_queue)
        .Property(
            "properties", [](const Material& material) -> const PropertyBlock& { return material; },
            [](PropertyBlock& material, PropertyBlock values) { material = std::move(values); });
}

Material::Material(const Ref<Shader>& shader) {
    SetShader(shader);
}

Ref<Material> Material::Copy() const {
    const Ref<Material> copy = CreateAsset<Material>();
    copy->SetName(Name());
    static_cast<PropertyBlock&>(*copy) = *this;
    // Set directly, because the copied values already include the defaults that `SetShader` would
    // add.
    copy->m_shader = m_shader;
    copy->m_queue = m_queue;
    copy->m_textureOffsets = m_textureOffsets;
    return copy;
}

void Material::SetShader(const Ref<Shader>& shader) {
    m_shader = shader;
    if (shader) AddMissing(shader->properties);
}

bool Material::HasProperty(std::string_view name) const {
    // Asks the shader and not the material's own values, which may include undeclared ones.
    return m_shader && m_shader->properties.Has(name);
}

Vector2 Material::TextureOffset(std::string_view texture) const {
    return Vector2(m_textureOffsets.GetVector(texture));
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
    m_textureOffsets.SetVector(texture, {offset, 0, 0});
}

int Material::RenderQueue() const {
    // A negative queue means unset, so the shader's applies, or the opaque one without a shader.
    if (m_queue >= 0) return m_queue;
    return m_shader ? m_shader->queue : Shader::kOpaqueQueue;
}

}  // namespace vokri::engine
