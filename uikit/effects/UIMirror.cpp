/*
 * Squeezes a graphic's mesh into the lower half of each mirrored axis and appends reflected copies
 * to fill the rest. `ModifyMesh` picks the way by the kind of image, and a graphic that is not an
 * `Image` counts as simple. Tiled meshes keep their geometry and have only their texture
 * coordinates reflected. The steps share `MirroredAxes`, so with no mirroring their loops do
 * nothing.
 */
#include "uikit/effects/UIMirror.h"

#include <algorithm>

#include "platform/content/Texture.h"
#include "platform/scene/CachedComponent.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "uikit/effects/TriangleList.h"
#include "uikit/graphics/ImageMeshes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

/// Drops the triangles that have two corners in one place. The last triangle takes the place of each.
void SliceExcludeVerts(std::vector<UiVertex>& triangles) {
    // The index stays put after a removal, because the triangle moved in has to be tested as well.
    // From A, B, C with A collapsed, the list becomes C, B. The list must hold whole triangles.
    for (size_t i = 0; i < triangles.size();) {
        const Vector3 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        if (Approximately(a, b) || Approximately(b, c) || Approximately(c, a)) {
            const size_t last = triangles.size() - 3;
            for (size_t corner = 0; corner < 3; ++corner) triangles[i + corner] = triangles[last + corner];
            triangles.resize(last);
        } else {
            i += 3;
        }
    }
}

}  // namespace

void UIMirror::Describe(Type<UIMirror>& type) {
    type.Base<MeshEffect>()
        .Requires<Graphic>()
        .Field("m_mirrorType", &UIMirror::m_mirrorType)
        .Method("SetNativeSize", &UIMirror::SetNativeSize);
}

void UIMirror::setMirrorType(MirrorType type) {
    if (std::exchange(m_mirrorType, type) != type) MarkMeshDirty();
}

Ref<RectTransform> UIMirror::rectTransform() const {
    return CachedComponent(*this, m_rectTransform);
}

std::span<const int> UIMirror::MirroredAxes() const {
    // Static, because the returned spans point into it.
    static constexpr int kAxes[] = {0, 1};
    switch (m_mirrorType) {
        case MirrorType::Horizontal: return std::span(kAxes).first(1);
        case MirrorType::Vertical: return std::span(kAxes).last(1);
        case MirrorType::Quarter: return kAxes;
        default: return {};
    }
}

void UIMirror::SetNativeSize() {
    std::optional<Vector2> size = PictureSize();
    if (!size) return;
    // A picture of 100 by 40 becomes 200 by 40 when mirrored horizontally, and 200 by 80 as a
    // quarter.
    for (const int axis : MirroredAxes()) (*size)[axis] *= 2;
    // With both anchors at one point, the size delta is the size itself.
    rectTransform()->SetAnchorMax(rectTransform()->AnchorMin());
    rectTransform()->SetSizeDelta(*size);
    MarkMeshDirty();
}

std::optional<Vector2> UIMirror::PictureSize() const {
    if (const Ref<Image> image = GetGraphic().As<Image>(); image && image->ActiveSprite()) return image->Metrics().size;
    const Ref<RawImage> raw = GetGraphic().As<RawImage>();
    if (!raw || raw->MainTexture() == Texture::White()) return std::nullopt;
    // Divided by the UV size, where a raw image by itself multiplies.
    const Vector2 size = FractionOf(raw->MainTexture()->Size(), raw->UvRect().Size());
    // A texture 100 wide shown with a UV width of 0.5 gives 200; a UV width of 0 gives 0.
    return Vector2(RoundToInt(size.x), RoundToInt(size.y));
}

void UIMirror::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    Triangles triangles;
    mesh.ToTriangleList(triangles);
    const Rect rect = GetGraphic()->DrawingRect();
    const Ref<Image> image = GetGraphic().As<Image>();
    switch (image ? image->Kind() : ImageKind::Simple) {
        case ImageKind::Simple: DrawSimple(triangles, rect); break;
        case ImageKind::Sliced: DrawSliced(triangles, rect, *image); break;
        case ImageKind::Tiled: DrawTiled(triangles, rect, *image); break;
        case ImageKind::Filled: break;
    }
    mesh.SetTriangleList(triangles);
}

void UIMirror::DrawSimple(Triangles& triangles, const Rect& rect) const {
    SimpleScale(triangles, rect);
    AppendMirrored(triangles, rect);
}

void UIMirror::DrawSliced(Triangles& triangles, const Rect& rect, const Image& image) const {
    const SpriteMetrics sprite = image.Metrics();
    if (!sprite.HasBorder()) return DrawSimple(triangles, rect);
    SlicedScale(triangles, rect, GetAdjustedBorders(sprite.border, rect));
    // Scaling can press triangles flat against the centre line. They are dropped before mirroring,
    // which would otherwise copy them too.
    SliceExcludeVerts(triangles);
    AppendMirrored(triangles, rect);
}

void UIMirror::DrawTiled(Triangles& triangles, const Rect& rect, const Image& image) const {
    if (!image.ActiveSprite()) return;
    const SpriteMetrics sprite = image.Metrics();
    ForEachTriangle(triangles, [&](Triangle triangle) {
        // The tile is found from the triangle's centre, as its corners can lie on the border
        // between two tiles. With tiles 100 wide, a centre 130 from the left edge gives 1.3, hence
        // tile 1, which is odd and gets mirrored; 230 gives tile 2, which stays.
        const Vector2 tile = FractionOf(CenterOf(triangle) - rect.Min(), sprite.size);
        for (const int axis : MirroredAxes()) {
            if (FloorToInt(tile[axis]) % 2 != 1) continue;
            // Reflects the coordinate within the sprite's inner range: between 0.2 and 0.6, a
            // value of 0.3 becomes 0.5.
            for (UiVertex& vertex : triangle)
                vertex.uv0[axis] = sprite.innerUv.min[axis] + (sprite.innerUv.max[axis] - vertex.uv0[axis]);
        }
    });
}

void UIMirror::SimpleScale(Triangles& triangles, const Rect& rect) const {
    // Halves the distance to the lower edge. In a rectangle from -50 to 50, -50 stays and 50 moves
    // to 0.
    for (const int axis : MirroredAxes())
        for (UiVertex& vertex : triangles) vertex.position[axis] = (vertex.position[axis] + rect.Min()[axis]) * 0.5f;
}

void UIMirror::SlicedScale(Triangles& triangles, const Rect& rect, Vector4 border) const {
    for (const int axis : MirroredAxes()) {
        const float center = rect.Center()[axis];
        // Fitted borders can still be uneven: 20 and 5 fit a width of 30, yet the first reaches
        // past the middle at 15. Everything beyond the centre is then pressed onto it.
        const bool borderPassesCenter = border[axis] > rect.Size()[axis] / 2;
        for (UiVertex& vertex : triangles) {
            float& place = vertex.position[axis];
            if (borderPassesCenter && place >= center)
                place = center;
            else if (place >= border[axis])  // The border's width counts from the pivot here, not from the edge.
                place = (place + rect.Min()[axis]) * 0.5f;
        }
    }
}

void UIMirror::AppendMirrored(Triangles& triangles, const Rect& rect) const {
    // One axis doubles the vertices and two quadruple them, so 6 become 12 or 24.
    triangles.reserve(triangles.size() << MirroredAxes().size());
    // The count is taken before copying, so each pass mirrors just what was there when it began.
    // The second axis thereby mirrors the first one's copies too, which fills all four quarters.
    for (const int axis : MirroredAxes())
        for (size_t i = 0, count = triangles.size(); i < count; ++i) {
            UiVertex copy = triangles[i];
            // In a rectangle from 0 to 100, 20 lands on 80, while a vertex on the centre line
            // stays and closes the seam.
            copy.position[axis] = 2 * rect.Center()[axis] - copy.position[axis];
            triangles.push_back(copy);
        }
}

}  // namespace vokri::DudoDod::UIWidgetKit
