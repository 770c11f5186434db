#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A spider chart about the pivot: a polygon with one corner on each axis, filled or as a ring, with optional spokes.
/// The full radius is half the rectangle, and the first axis points up.
class UIRadarChart : public engine::MaskableGraphic {
public:
    static void Describe(engine::Type<UIRadarChart>& type);

    int segment() const { return m_iSegment; }
    /// Sets the number of axes and fits both lists of ratios to it. A negative one throws `std::invalid_argument`.
    void setSegment(int segment);

    /// `m_texture`, else the white one.
    Ref<engine::Texture> mainTexture() const;
    Ref<engine::Texture> MainTexture() const override { return mainTexture(); }

    // A change to these, or to `segment`, shows once the mesh is marked dirty.
    Ref<engine::Texture> m_texture;
    std::vector<float> m_vertexRatios;  ///< By axis, the fraction of the radius.
    float m_fDefaultVertexRatio = 1;    ///< For the axes beyond either list.
    float m_fAngleOffset = 0;           ///< Degrees, counterclockwise.
    bool m_bFill = false;
    float m_fFillPercent = 0.95f;  ///< What it lacks of 1 is the ring's thickness, as a fraction of the radius.
    bool m_bUseStateLine = false;  ///< Whether there are spokes.
    Color m_colStateline = engine::kWhite;
    float m_fStateLineWidth = 0.5f;
    bool m_bUseDefaultStateLineLength = true;  ///< Spokes end at the corners, not at `m_stateLineRatios`.
    std::vector<float> m_stateLineRatios;

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;

private:
    float RatioAt(const std::vector<float>& ratios, int axis) const;
    /// The unit vector along an axis.
    Vector2 Heading(int axis) const;
    Vector2 PointOn(int axis, float ratio) const;
    Vector2 OuterPoint(int axis) const;
    Vector2 InnerPoint(int axis) const;
    void AddSpoke(engine::MeshBuilder& mesh, int axis) const;

    int m_iSegment = 3;
};

}  // namespace vokri::DudoDod::UIWidgetKit
