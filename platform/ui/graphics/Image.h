#pragma once

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/ImageMesh.h"
#include "platform/ui/layout/Layout.h"

namespace vokri::engine {

enum class ImageKind { Simple, Sliced, Tiled, Filled };

/// Draws a sprite: stretched, nine-sliced, tiled or partly filled. Without one it is a plain quad, whatever its kind.
class Image : public MaskableGraphic, public SizeProvider {
public:
    static void Describe(Type<Image>& type);

    Ref<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(const Ref<Sprite>& sprite) { ChangeSprite(m_sprite, sprite); }
    /// Shown in the sprite's place while it is set.
    void SetOverrideSprite(const Ref<Sprite>& sprite) { ChangeSprite(m_overrideSprite, sprite); }
    Ref<Sprite> ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    ImageKind Kind() const { return m_kind; }
    void SetKind(ImageKind kind) { ChangeLayout(m_kind, kind); }
    /// For simple and filled images.
    bool PreservesAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { ChangeMesh(m_preserveAspect, preserve); }
    /// For sliced and tiled images.
    bool FillsCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill) { ChangeMesh(m_fillCenter, fill); }
    /// Asks a subclass to draw the sprite's own mesh rather than a shape of its making. That mesh is the quad inside
    /// the sprite's margins, which is what a simple image draws anyway.
    bool UsesSpriteMesh() const { return m_useSpriteMesh; }
    void SetUseSpriteMesh(bool use) { ChangeMesh(m_useSpriteMesh, use); }

    FillMethod GetFillMethod() const { return m_fill.method; }
    /// A new method starts at origin 0.
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_fill.amount; }
    /// Limited to 0..1; NaN counts as 0.
    void SetFillAmount(float amount) { ChangeMesh(m_fill.amount, amount > 0 ? Clamp01(amount) : 0); }
    bool FillsClockwise() const { return m_fill.clockwise; }
    void SetFillClockwise(bool clockwise) { ChangeMesh(m_fill.clockwise, clockwise); }
    int FillOrigin() const { return m_fill.origin; }
    void SetFillOrigin(int origin) { ChangeMesh(m_fill.origin, origin); }

    /// Sprite pixels to a canvas unit.
    float PixelsPerUnit() const;
    /// Of the active sprite.
    SpriteMetrics Metrics() const { return SpriteMetrics::Of(ActiveSprite(), PixelsPerUnit()); }
    /// Where the sprite's visible part lies when the sprite is stretched over the rectangle, or fitted into it about
    /// the pivot.
    Box PictureArea(bool preserveAspect) const;

    Ref<Texture> MainTexture() const override;
    void SetNativeSize() override;
    /// It prefers the sprite's size, or that of its borders when it is sliced or tiled.
    LayoutSizes SizesAlong(int axis) const override;
    void Rebuild(RebuildStage stage) override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;
    void OnDisable() override;

    // The mesh of each kind, for the active sprite.
    void AddSimpleMesh(MeshBuilder& mesh, bool preserveAspect) const;
    void AddSlicedMesh(MeshBuilder& mesh) const;
    void AddTiledMesh(MeshBuilder& mesh) const;
    void AddFilledMesh(MeshBuilder& mesh, bool preserveAspect) const;

private:
    void ChangeSprite(Ref<Sprite>& field, const Ref<Sprite>& sprite);
    bool IsWaitingForAtlas() const;

    Ref<Sprite> m_sprite;
    Ref<Sprite> m_overrideSprite;
    ImageKind m_kind = ImageKind::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    bool m_useSpriteMesh = false;
    Fill m_fill;
    ListenerToken m_atlasWatch = ListenerToken::None;
};

}  // namespace vokri::engine
