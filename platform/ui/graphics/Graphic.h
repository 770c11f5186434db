#pragma once

#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/canvas/UiComponent.h"
#include "platform/ui/graphics/MeshBuilder.h"

namespace vokri::engine {

class Canvas;
class Material;
class Texture;

/// Something drawn in a rectangle on a canvas; by itself, a coloured quad. It keeps its mesh, and builds it again in
/// the canvas phase after it was marked dirty. Marks made while it is inactive are dropped: enabling marks everything.
class Graphic : public UiComponent, public Rebuildable {
public:
    static void Describe(Type<Graphic>& type);

    /// Shared by the graphics that have no material of their own.
    static Ref<Material> DefaultMaterial();

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { ChangeMesh(m_color, color); }
    /// Multiplies the finished mesh as it is drawn, so changing it rebuilds nothing. Controls show their state by it.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    /// Its own, else the default.
    Ref<Material> GetMaterial() const;
    /// Does nothing for the material it already has.
    void SetMaterial(const Ref<Material>& material);
    /// What the mesh is drawn with; the white texture unless a subclass has another.
    virtual Ref<Texture> MainTexture() const;

    /// The nearest active and enabled canvas.
    Ref<Canvas> GetCanvas() const;
    /// The local rectangle that the mesh should fill.
    Rect DrawingRect() const;
    /// Gives the rectangle the natural size of what it shows.
    virtual void SetNativeSize() {}

    /// As last built, modifiers included.
    const MeshBuilder& BuiltMesh() const { return m_mesh; }

    void MarkAllDirty();
    void MarkLayoutDirty();
    void MarkMeshDirty();
    void MarkMaterialDirty();
    /// Raised inside `MarkMaterialDirty`.
    Event<> materialDirtied;

    void Rebuild(RebuildStage stage) override;

protected:
    /// Fills an empty mesh. Not called for a rectangle of negative size.
    virtual void PopulateMesh(MeshBuilder& mesh);

    // A subclass that overrides one of these calls it too.
    void OnEnable() override;
    void OnDisable() override;
    void OnRectResized() override;
    void OnCanvasChanged() override;
    void OnBeforeParentChange() override;
    void OnParentChanged() override;

    Color32 VertexColor() const { return ToColor32(m_color); }
    /// The main texture of its own material, else the white one.
    Ref<Texture> MaterialTexture() const;
    /// Draws the anchors together at the minimum one and gives the rectangle this size.
    void ResizeTo(Vector2 size);

    /// Stores a value that shapes the mesh, and says whether it was new.
    template <class V>
    bool ChangeMesh(V& field, const std::type_identity_t<V>& value) {
        if (field == value) return false;
        field = value;
        MarkMeshDirty();
        return true;
    }
    /// The same for one that also bears on the preferred size.
    template <class V>
    void ChangeLayout(V& field, const std::type_identity_t<V>& value) {
        if (ChangeMesh(field, value)) MarkLayoutDirty();
    }

private:
    Color m_color = kWhite;
    Color m_tint = kWhite;
    bool m_raycastTarget = true;
    Ref<Material> m_material;
    MeshBuilder m_mesh;
};

/// A graphic that the masks above it clip.
class MaskableGraphic : public Graphic {};

}  // namespace vokri::engine
