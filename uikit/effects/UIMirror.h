#pragma once

#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::engine {
class Image;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Makes its graphic symmetric, so that half or a quarter of a picture is enough: the mesh is squeezed to the left or
/// the bottom, and mirrored copies fill the rest. A tiled image has every other tile mirrored instead, and a filled one
/// is left alone.
class UIMirror : public engine::MeshEffect {
public:
    enum class MirrorType : int32_t { None, Horizontal, Vertical, Quarter };

    static void Describe(engine::Type<UIMirror>& type);

    MirrorType mirrorType() const { return m_mirrorType; }
    void setMirrorType(MirrorType type);
    Ref<engine::RectTransform> rectTransform() const;

    /// Gives the rectangle the size of the whole mirrored picture. Only for an image or a raw image that has one.
    void SetNativeSize();

    void ModifyMesh(engine::MeshBuilder& mesh) override;

private:
    using Triangles = std::vector<engine::UiVertex>;

    /// 0 for x and 1 for y, in that order.
    std::span<const int> MirroredAxes() const;
    std::optional<Vector2> PictureSize() const;

    void DrawSimple(Triangles& triangles, const Rect& rect) const;
    void DrawSliced(Triangles& triangles, const Rect& rect, const engine::Image& image) const;
    void DrawTiled(Triangles& triangles, const Rect& rect, const engine::Image& image) const;
    void SimpleScale(Triangles& triangles, const Rect& rect) const;
    void SlicedScale(Triangles& triangles, const Rect& rect, Vector4 border) const;
    void AppendMirrored(Triangles& triangles, const Rect& rect) const;

    MirrorType m_mirrorType = MirrorType::None;
    mutable Ref<engine::RectTransform> m_rectTransform;
};

}  // namespace vokri::DudoDod::UIWidgetKit
