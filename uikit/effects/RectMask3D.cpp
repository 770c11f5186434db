/*
 * Clips 3D content with the stencil, by two components that share an id. RectMask3D keeps a quad
 * at the size and place of its rectangle and gives the quad's material the id. RectItem3D gives
 * the same property, and the comparison to use, to the materials of the content. The two meet only
 * in the stencil, so an item belongs to a mask by having its id.
 */
#include "uikit/effects/RectMask3D.h"

#include "platform/device/Application.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

constexpr std::string_view kIdProperty = "_ID";

}  // namespace

// The quad is described so that a clone takes over the copy of it, rather than making a second.
void RectMask3D::Describe(Type<RectMask3D>& type) {
    type.Base<RectMask>()
        .Field("m_material", &RectMask3D::m_material)
        .Field("m_iID", &RectMask3D::m_iID)
        .Field("m_Mask3D", &RectMask3D::m_Mask3D)
        .Field("m_maskRender", &RectMask3D::m_maskRender);
}

void RectMask3D::setId(int id) {
    // std::exchange returns the old id, so setting the same one again does not touch the material.
    if (std::exchange(m_iID, id) != id) SetID();
}

void RectMask3D::SetID() {
    // Before the quad exists the id simply stays in its field, and Refresh passes it on later.
    if (const Ref<Material> material = m_maskRender ? m_maskRender->OwnMaterial() : nullptr)
        material->SetInt(kIdProperty, m_iID);
}

void RectMask3D::Refresh() {
    // Outside play mode no quad is made, so nothing below may run.
    if (!Application::Get().isPlaying) return;
    // The quad is made once; later calls only fit it to the rectangle.
    if (!m_Mask3D) CreateMaskQuad();
    // Also for a clone's quad, which would otherwise share the original's material and follow its id.
    SetID();
    const Rect rect = GetRectTransform()->GetRect();
    // The rectangle's centre is off the origin unless the pivot is in the middle. With a width of
    // 400 and the pivot at a quarter, it runs from -100 to 300, so the quad moves to x = 100.
    m_Mask3D->GetTransform()->SetLocalScale(GetV3Temp(rect.width, rect.height, 1));
    m_Mask3D->GetTransform()->SetLocalPosition(GetV3Temp(rect.Center().x, rect.Center().y, 0));
}

void RectMask3D::CreateMaskQuad() {
    m_Mask3D = CreateQuad("Mask3D", GetTransform());
    m_Mask3D->SetLayer(Layers::FromName("UI"));
    m_maskRender = m_Mask3D->GetComponent<MeshRenderer>();
    // Must come before SetID, which makes the quad's own copy from this shared material.
    m_maskRender->SetSharedMaterial(m_material);
}

void RectMask3D::OnDestroy() {
    // The quad is a separate object, so it would stay behind if only this component were removed.
    DestroyImmediate(m_Mask3D);
}

void RectItem3D::Describe(Type<RectItem3D>& type) {
    type.Base<UKBehaviour>().Field("m_iID", &RectItem3D::m_iID).Field("m_iMaskType", &RectItem3D::m_iMaskType);
}

void RectItem3D::setType(Comparison type) {
    if (std::exchange(m_iMaskType, type) != type) Refresh();
}

void RectItem3D::OnCreate() {
    // Inactive children are included, so that they are already set up when they are switched on.
    // Children added after creation are not in these lists.
    renderers = GetComponentsInChildren<Renderer>(Inactive::Include);
    graphics = GetComponentsInChildren<MaskableGraphic>(Inactive::Include);
    Refresh();
}

void RectItem3D::Refresh() const {
    // The lists are filled only once, so an entry may be gone by the time the type changes.
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer) SetStencil(renderer->OwnMaterial());
    for (const Ref<MaskableGraphic>& graphic : graphics)
        if (graphic) SetStencil(graphic->GetMaterial());
}

void RectItem3D::SetStencil(const Ref<Material>& material) const {
    if (!material) return;
    material->SetInt(kIdProperty, m_iID);
    // The enum's number goes to the shader unchanged, so the values of Comparison must agree with
    // those that its stencil test expects.
    material->SetInt("_StencilComp", static_cast<int>(m_iMaskType));
}

}  // namespace vokri::DudoDod::UIWidgetKit
