#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Graphic;
class Material;
class PropertyBlock;
class Renderer;
}  // namespace vokri::engine

namespace vokri::DudoDod::VFXKit {

/// Lets a component write one shader property of the renderer, or failing that the graphic, on its object.
///
/// A renderer gets the value as its only override, replacing any others. A graphic gets it in a private copy of its
/// material, which the writers on one object share. With `useShared` the value goes into the material itself.
class ShaderPropertyWriter {
public:
    /// `Range` is written as a float, and `Texture` never.
    enum class PropertyType : int32_t { None, Int, Float, Range, Color, Vector, Texture };

    const Ref<engine::Renderer>& renderer() const;
    const Ref<engine::Graphic>& graphic() const;
    /// The private copy.
    const Ref<engine::Material>& graphicCacheMaterial();
    /// What the graphic had before.
    const Ref<engine::Material>& graphicCacheSharedMaterial();

    /// Always true while content is being edited.
    bool useShared() const;
    void setUseShared(bool shared);
    /// Brings the renderer's overrides or the graphic's material in line with `useShared`.
    void UpdateMaterial();

    std::string propertyName;
    PropertyType propertyType = PropertyType::None;

protected:
    explicit ShaderPropertyWriter(const engine::Component& owner) : m_owner(owner) {}
    ~ShaderPropertyWriter() = default;

    template <class T>
    static void DescribeProperty(engine::Type<T>& type) {
        type.Field("propertyName", &ShaderPropertyWriter::propertyName)
            .Field("propertyType", &ShaderPropertyWriter::propertyType)
            .Field("mUseShared", &ShaderPropertyWriter::mUseShared);
    }

    void Write(int value);
    void Write(float value);
    void Write(Color value);
    void Write(Vector4 value);

    /// Whether there is a property to write, and a material to write it to.
    bool IsUsable() const;
    /// Takes the graphic's material as the source and copies it, unless it is the copy already.
    void CacheGraphicMaterial();
    /// Gives the graphic its source back and destroys the copy, unless another writer still uses that.
    void ReleaseGraphicMaterial();

    bool mUseShared = false;
    bool mPreUseShared = false;  ///< As `UpdateMaterial` last saw it.
    // The value of each kind that was last written.
    int m_iValueInt = 0;
    float m_fValueFloat = 0;
    Color m_colValueColor = engine::kWhite;
    Vector4 m_v4ValueVector;

private:
    template <class V>
    void WriteWith(void (engine::PropertyBlock::*set)(std::string_view, V), V value);
    /// Another writer on the object whose private copy this is.
    const ShaderPropertyWriter* OtherHolderOf(const Ref<engine::Material>& material) const;

    const engine::Component& m_owner;
    mutable Ref<engine::Renderer> m_renderer;
    mutable Ref<engine::Graphic> m_graphic;
    Ref<engine::Material> m_graphicCacheMaterial;
    Ref<engine::Material> m_graphicCacheSharedMaterial;
};

}  // namespace vokri::DudoDod::VFXKit
