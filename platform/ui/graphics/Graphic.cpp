/*
 * Turns changes of a drawn element into marks, and the marks into a new mesh. Layout marks go to
 * the layout system, mesh marks queue the graphic with Rebuilds, and material marks only raise an
 * event. The mesh itself is made later, in Rebuild, where PopulateMesh fills it and the mesh
 * modifiers then alter it in turn.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/content/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/MeshEffect.h"
#include "platform/ui/layout/Layout.h"

namespace vokri::engine {

void Graphic::Describe(Type<Graphic>& type) {
    type.Base<Component>()
        .Requires<RectTransform>()
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::m_raycastTarget)
        .Field("material", &Graphic::m_material);
}

Ref<Material> Graphic::DefaultMaterial() {
    static auto& material = *new Ref<Material>;
    if (!material) {
        material = CreateAsset<Material>();
        material->SetName("UI");
    }
    return material;
}

Ref<Material> Graphic::GetMaterial() const {
    return m_material ? m_material : DefaultMaterial();
}

void Graphic::SetMaterial(const Ref<Material>& material) {
    // Compares what is drawn with, not what is stored: setting the default material explicitly on
    // a graphic that has none raises nothing.
    const Ref<Material> before = GetMaterial();
    m_material = material;
    if (GetMaterial() != before) MarkMaterialDirty();
}

Ref<Texture> Graphic::MainTexture() const {
    return Texture::White();
}

Ref<Texture> Graphic::MaterialTexture() const {
    const Ref<Texture> texture = m_material ? m_material->MainTexture() : nullptr;
    return texture ? texture : Texture::White();
}

Ref<Canvas> Graphic::GetCanvas() const {
    return Canvas::Above(GetTransform());
}

Rect Graphic::DrawingRect() const {
    return GetRectTransform()->GetRect();
}

void Graphic::MarkAllDirty() {
    MarkLayoutDirty();
    MarkMeshDirty();
    MarkMaterialDirty();
}

void Graphic::MarkLayoutDirty() {
    if (IsActive()) MarkForLayout(GetRectTransform());
}

void Graphic::MarkMeshDirty() {
    if (IsActive()) Rebuilds::QueueGraphic(this);
}

void Graphic::MarkMaterialDirty() {
    // The draw list reads the material and the texture afresh, so there is nothing to rebuild.
    if (IsActive()) materialDirtied();
}

void Graphic::Rebuild(RebuildStage stage) {
    if (stage != RebuildStage::Graphics) return;
    m_mesh.Clear();
    // A negative size leaves the mesh empty, yet the modifiers below still run on it.
    if (const Rect rect = DrawingRect(); rect.width >= 0 && rect.height >= 0) PopulateMesh(m_mesh);
    ForEachComponent<MeshModifier>([this](MeshModifier& modifier) { modifier.ModifyMesh(m_mesh); });
}

void Graphic::PopulateMesh(MeshBuilder& mesh) {
    mesh.AddQuad(Box::Of(DrawingRect()), VertexColor(), {{0, 0}, {1, 1}});
}

void Graphic::OnEnable() {
    MarkAllDirty();
}

void Graphic::OnDisable() {
    Rebuilds::Remove(this);
    m_mesh.Clear();
    // Called directly, since MarkLayoutDirty drops the mark when the graphic is not active.
    MarkForLayout(GetRectTransform());
}

void Graphic::OnRectResized() {
    MarkMeshDirty();
    // While layout is being rebuilt, the new size may be its own result, and marking it would ask
    // for layout again.
    if (!Rebuilds::IsRebuildingLayout()) MarkLayoutDirty();
}

void Graphic::OnCanvasChanged() {
    MarkLayoutDirty();
    MarkMeshDirty();
}

void Graphic::OnBeforeParentChange() {
    // Marks the layout at the old place while the graphic is still there; OnParentChanged marks it
    // at the new one.
    MarkLayoutDirty();
}

void Graphic::OnParentChanged() {
    MarkAllDirty();
}

void Graphic::ResizeTo(Vector2 size) {
    const Ref<RectTransform> rect = GetRectTransform();
    // The anchors must coincide for the size delta to be the size itself.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

}  // namespace vokri::engine
