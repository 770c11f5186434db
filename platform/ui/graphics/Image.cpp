/*
 * Builds the mesh of a sprite from the image's kind and settings. PopulateMesh picks the shape,
 * takes the sprite's measures in canvas units from Metrics, and leaves all but the simple quad to
 * ImageMesh. A sprite may have no texture yet; Rebuild then watches for it before each draw and
 * marks the image dirty once it is there.
 */
#include "platform/ui/graphics/Image.h"

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/content/Sprite.h"
#include "platform/ui/canvas/Canvas.h"

namespace vokri::engine {

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("kind", &Image::Kind, &Image::SetKind)
        .Property("preserveAspect", &Image::PreservesAspect, &Image::SetPreserveAspect)
        .Property("fillCenter", &Image::FillsCenter, &Image::SetFillCenter)
        .Property("useSpriteMesh", &Image::UsesSpriteMesh, &Image::SetUseSpriteMesh)
        // Not through the setter, which would undo an origin that content lists first.
        .Property("fillMethod", &Image::GetFillMethod,
                  [](Image& image, FillMethod method) { image.m_fill.method = method; })
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fillClockwise", &Image::FillsClockwise, &Image::SetFillClockwise)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin);
}

void Image::ChangeSprite(Ref<Sprite>& field, const Ref<Sprite>& sprite) {
    if (field == sprite) return;
    field = sprite;
    // A sprite bears on the preferred size, the mesh and the texture alike, so all three are
    // marked.
    MarkAllDirty();
}

void Image::SetFillMethod(FillMethod method) {
    // What an origin means depends on the method, so an old one is not carried over. Setting the
    // same method again keeps it.
    if (ChangeMesh(m_fill.method, method)) m_fill.origin = 0;
}

float Image::PixelsPerUnit() const {
    constexpr float kUsual = 100;
    const Ref<Sprite> sprite = ActiveSprite();
    const Ref<Canvas> canvas = GetCanvas();
    const float ratio =
        DivideOrZero(sprite ? sprite->PixelsPerUnit() : kUsual, canvas ? canvas->ReferencePixelsPerUnit() : kUsual);
    // Never zero or less, because sizes are divided by it. A sprite of 200 on a canvas of 100
    // gives 2, so 64 sprite pixels measure 32 units.
    return ratio > 0 ? ratio : 1;
}

Box Image::PictureArea(bool preserveAspect) const {
    Rect rect = DrawingRect();
    const Ref<Sprite> sprite = ActiveSprite();
    const Vector2 size = sprite ? sprite->GetRect().Size() : Vector2(0);
    const Vector2 pixels(RoundToInt(size.x), RoundToInt(size.y));
    // Also keeps the divisions below from meeting a zero size.
    if (pixels.x <= 0 || pixels.y <= 0) return Box::Of(rect);

    if (preserveAspect) {
        const float aspect = size.x / size.y;
        // A 200 by 100 sprite has aspect 2. In a 100 by 100 rectangle 2 * 100 exceeds 100, so it
        // becomes 100 by 50, and a pivot of 0.5 puts half of the 50 left over below it.
        const Vector2 fitted = aspect * rect.height > rect.width ? Vector2(rect.width, rect.width / aspect)
                                                                 : Vector2(rect.height * aspect, rect.height);
        const Vector2 min = rect.Min() + (rect.Size() - fitted) * GetRectTransform()->Pivot();
        rect = {min.x, min.y, fitted.x, fitted.y};
    }
    // Margins are in sprite pixels, left and bottom before right and top. A sprite 100 wide with
    // 10 free on the left and 20 on the right covers 20 to 160 of a rectangle 200 wide.
    const Vector4 margins = sprite->Margins();
    return {rect.Min() + rect.Size() * (Vector2(margins.x, margins.y) / pixels),
            rect.Min() + rect.Size() * ((pixels - Vector2(margins.z, margins.w)) / pixels)};
}

Ref<Texture> Image::MainTexture() const {
    const Ref<Sprite> sprite = ActiveSprite();
    return sprite && sprite->GetTexture() ? sprite->GetTexture() : MaterialTexture();
}

void Image::SetNativeSize() {
    if (ActiveSprite()) ResizeTo(Metrics().size);
}

LayoutSizes Image::SizesAlong(int axis) const {
    const SpriteMetrics sprite = Metrics();
    const bool stretches = m_kind == ImageKind::Sliced || m_kind == ImageKind::Tiled;
    // The borders are all that cannot stretch or repeat: 10 on either side prefer 20, however wide
    // the sprite is.
    return {.min = 0, .preferred = stretches ? sprite.border[axis] + sprite.border[axis + 2] : sprite.size[axis]};
}

void Image::PopulateMesh(MeshBuilder& mesh) {
    if (!ActiveSprite()) return Graphic::PopulateMesh(mesh);
    switch (m_kind) {
        case ImageKind::Simple: return AddSimpleMesh(mesh, m_preserveAspect);
        case ImageKind::Sliced: return AddSlicedMesh(mesh);
        case ImageKind::Tiled: return AddTiledMesh(mesh);
        case ImageKind::Filled: return AddFilledMesh(mesh, m_preserveAspect);
    }
}

void Image::AddSimpleMesh(MeshBuilder& mesh, bool preserveAspect) const {
    mesh.AddQuad(PictureArea(preserveAspect), VertexColor(), Metrics().outerUv);
}

void Image::AddSlicedMesh(MeshBuilder& mesh) const {
    const SpriteMetrics sprite = Metrics();
    // Without borders there is no centre to leave out, so the fill-centre setting has no effect
    // here.
    if (!sprite.HasBorder()) return AddSimpleMesh(mesh, false);
    ImageMesh::AddSliced(mesh, DrawingRect(), sprite, VertexColor(), m_fillCenter);
}

void Image::AddTiledMesh(MeshBuilder& mesh) const {
    // On false the mesh has been added all the same, with fewer and larger tiles.
    if (ImageMesh::AddTiled(mesh, DrawingRect(), Metrics(), VertexColor(), m_fillCenter)) return;
    Log::Error(
        fmt::format("Too many sprite tiles on Image \"{}\". The tile size will be increased. To remove the limit on "
                    "the number of tiles, set the Wrap mode to Repeat in the Image Import Settings",
                    Name()));
}

void Image::AddFilledMesh(MeshBuilder& mesh, bool preserveAspect) const {
    ImageMesh::AddFilled(mesh, PictureArea(preserveAspect), Metrics().outerUv, VertexColor(), m_fill);
}

bool Image::IsWaitingForAtlas() const {
    const Ref<Sprite> sprite = ActiveSprite();
    return sprite && !sprite->GetTexture();
}

void Image::Rebuild(RebuildStage stage) {
    Graphic::Rebuild(stage);
    // The old watch goes first, so there is at most one however often the image is rebuilt. The
    // rebuild that follows the texture's arrival removes it for good.
    Rebuilds::BeforeDraw().Remove(std::exchange(m_atlasWatch, ListenerToken::None));
    if (!IsActive() || !IsWaitingForAtlas()) return;
    m_atlasWatch = Rebuilds::BeforeDraw().Add([self = Ref<Image>(this)] {
        if (self && !self->IsWaitingForAtlas()) self->MarkAllDirty();
    });
}

void Image::OnDisable() {
    // A disabled image would drop the marks anyway; enabling it leads to a rebuild, which starts a
    // new watch if one is needed.
    Rebuilds::BeforeDraw().Remove(m_atlasWatch);
    Graphic::OnDisable();
}

}  // namespace vokri::engine
