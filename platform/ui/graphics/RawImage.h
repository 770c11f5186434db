#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {

/// A texture, or a window on one, stretched over the rectangle.
class RawImage : public MaskableGraphic {
public:
    static void Describe(Type<RawImage>& type);

    Ref<Texture> GetTexture() const { return m_texture; }
    void SetTexture(const Ref<Texture>& texture);
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& rect) { ChangeMesh(m_uvRect, rect); }

    /// Its texture, else its material's, else the white one.
    Ref<Texture> MainTexture() const override;
    void SetNativeSize() override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;

private:
    Ref<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace vokri::engine
