#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/render/Comparison.h"
#include "platform/ui/graphics/RectMask.h"

namespace vokri::engine {
class MaskableGraphic;
class Material;
class MeshRenderer;
class Renderer;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// A rectangle mask that clips 3D content too. It keeps a quad over its rectangle whose material writes the mask's id
/// to the stencil, for a `RectItem3D` to test against.
class RectMask3D : public engine::RectMask {
public:
    static void Describe(engine::Type<RectMask3D>& type);

    int id() const { return m_iID; }
    void setId(int id);

protected:
    void OnCreate() override { Refresh(); }
    void OnRectResized() override { Refresh(); }
    void OnDestroy() override;

    /// Passes the id to the quad's own copy of the material.
    void SetID();
    Vector3 GetV3Temp(float x, float y, float z) { return m_tempVector = {x, y, z}; }

private:
    void Refresh();
    void CreateMaskQuad();

    Ref<engine::Material> m_material;
    int m_iID = 1;
    Ref<engine::SceneObject> m_Mask3D;
    Vector3 m_tempVector{0};
    Ref<engine::MeshRenderer> m_maskRender;
};

/// Tells the renderers and graphics that lie at or below its object when it is created which stencil id to test
/// against, and how. A renderer gets a material of its own for that; a graphic's material is changed for all its users.
class RectItem3D : public UKBehaviour {
public:
    static void Describe(engine::Type<RectItem3D>& type);

    /// `Always` clips nothing, and `Equal` shows what lies inside the mask.
    engine::Comparison type() const { return m_iMaskType; }
    void setType(engine::Comparison type);

protected:
    void OnCreate() override;

private:
    void Refresh() const;
    void SetStencil(const Ref<engine::Material>& material) const;

    int m_iID = 1;
    engine::Comparison m_iMaskType = engine::Comparison::Always;
    std::vector<Ref<engine::Renderer>> renderers;
    std::vector<Ref<engine::MaskableGraphic>> graphics;
};

}  // namespace vokri::DudoDod::UIWidgetKit
