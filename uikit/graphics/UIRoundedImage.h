#pragma once

#include "platform/ui/graphics/Image.h"

namespace vokri::DudoDod::UIWidgetKit {

/// An image that can cut a simple sprite to an ellipse, or round its corners. The shape is its mesh, so it needs
/// neither a mask nor a shader. Sliced, tiled and filled sprites are drawn as any image draws them.
class UIRoundedImage : public engine::Image {
public:
    enum class ClipType : int32_t { None, Rounded, RoundedRectangle };

    static void Describe(engine::Type<UIRoundedImage>& type);

    Ref<engine::Sprite> activeSprite() const { return ActiveSprite(); }

    void ResetRounded();
    /// Makes the corners as large as the picture allows.
    void ResetRoundedRectangle();
    // Whether a tool should offer that reset.
    bool ValidateResetRounded() const { return IsClippedAs(ClipType::Rounded); }
    bool ValidateResetRoundedRectangle() const { return IsClippedAs(ClipType::RoundedRectangle); }

    // A change to these shows once the mesh is marked dirty.
    ClipType m_clipType = ClipType::None;
    int m_iSegments = 36;       ///< Vertices around the ellipse, which is centred on the pivot.
    float m_fAngleOffset = 90;  ///< Of the first of them, in degrees.
    Vector2 m_v2Size{50, 50};   ///< The radii of a corner.
    int m_iTriangles = 9;       ///< In each corner.

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;

private:
    bool IsClippedAs(ClipType clip) const;
    engine::Box GetDrawingDimensions(bool shouldPreserveAspect) const { return PictureArea(shouldPreserveAspect); }

    void GenerateClippedSprite(engine::MeshBuilder& mesh) const;
    void GenerateSimpleRoundedSprite(engine::MeshBuilder& mesh) const;
    void GenerateSimpleRoundedRectangleSprite(engine::MeshBuilder& mesh) const;
    void GenerateSimpleSprite(engine::MeshBuilder& mesh) const { AddSimpleMesh(mesh, PreservesAspect()); }
    /// A sprite's own mesh is the quad inside its margins.
    void GenerateSprite(engine::MeshBuilder& mesh) const { GenerateSimpleSprite(mesh); }
    void GenerateSlicedSprite(engine::MeshBuilder& mesh) const { AddSlicedMesh(mesh); }
    void GenerateTiledSprite(engine::MeshBuilder& mesh) const { AddTiledMesh(mesh); }
    void GenerateFilledSprite(engine::MeshBuilder& mesh) const { AddFilledMesh(mesh, PreservesAspect()); }
};

}  // namespace vokri::DudoDod::UIWidgetKit
