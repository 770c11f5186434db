#pragma once

#include "platform/ui/graphics/ImageMesh.h"
#include "platform/ui/graphics/RawImage.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A raw image that can also be tiled or partly filled, as a sprite can: for progress bars and cool-down dials.
class UIRawImage : public engine::RawImage {
public:
    /// `Tiled` needs a texture that repeats.
    enum class Type : int32_t { Simple, Tiled, Filled };
    using FillMethod = engine::FillMethod;

    // What `fillOrigin` means for each method.
    enum class OriginHorizontal : int32_t { Left, Right };
    enum class OriginVertical : int32_t { Bottom, Top };
    enum class Origin90 : int32_t { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 : int32_t { Bottom, Left, Top, Right };
    enum class Origin360 : int32_t { Bottom, Right, Top, Left };

    static void Describe(engine::Type<UIRawImage>& type);

    Type type() const { return m_Type; }
    void setType(Type type) { ChangeMesh(m_Type, type); }
    FillMethod fillMethod() const { return m_FillMethod; }
    /// A new method starts at origin 0.
    void setFillMethod(FillMethod method);
    float fillAmount() const { return m_FillAmount; }
    /// A new amount is limited to 0..1; NaN counts as 0.
    void setFillAmount(float amount);
    bool fillClockwise() const { return m_FillClockwise; }
    void setFillClockwise(bool clockwise) { ChangeMesh(m_FillClockwise, clockwise); }
    int fillOrigin() const { return m_FillOrigin; }
    void setFillOrigin(int origin) { ChangeMesh(m_FillOrigin, origin); }

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;

private:
    engine::Box GetDrawingDimensions() const { return engine::Box::Of(DrawingRect()); }
    engine::Box GetOuterUV() const { return engine::Box::Of(UvRect()); }

    void GenerateTiledTexture(engine::MeshBuilder& mesh) const;
    void GenerateFilledTexture(engine::MeshBuilder& mesh) const;

    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
