#pragma once

#include "platform/ui/graphics/ImageMesh.h"
#include "platform/ui/graphics/RawImage.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A texture on a disc about the pivot, for round portraits without a mask. The radius is the distance from the pivot
/// to the rectangle's left edge, and the UV rectangle plays no part.
class UICircleRawImage : public engine::RawImage {
public:
    static void Describe(engine::Type<UICircleRawImage>& type);

    int segments() const { return m_iSegments; }
    void setSegments(int segments);

    /// Kept within half the width as the rectangle changes. The disc does not use it.
    float m_fThickness = 5;

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;
    void OnRectResized() override;

private:
    /// The slice from `previous` to the rim at `angle`, which then becomes `previous`.
    engine::ImageMesh::Quad StepThroughPointsAndFill(float angle, Vector2& previous) const;
    void SetVbo(engine::MeshBuilder& mesh, const engine::ImageMesh::Quad& slice) const;

    int m_iSegments = 36;
};

}  // namespace vokri::DudoDod::UIWidgetKit
