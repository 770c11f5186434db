#pragma once

#include "platform/render/Material.h"
#include "platform/render/Sorting.h"

namespace vokri::engine {

/// Implemented by a component that wants to know when the renderer on its object comes into the view of some camera,
/// or leaves the view of all.
class VisibilityListener {
public:
    virtual void OnVisibilityChanged(bool visible) = 0;

protected:
    ~VisibilityListener() = default;
};

/// The base of everything that cameras draw.
class Renderer : public Sortable {
public:
    static void Describe(Type<Renderer>& type);

    /// What it draws with. Changing such a material changes it for all its users.
    const std::vector<Ref<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { m_materials = std::move(materials); }
    /// The first of them.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(const Ref<Material>& material);

    /// The same after replacing each, on first use, by a copy that is this renderer's alone. A copy outlives the
    /// renderer, until unused assets are released.
    const std::vector<Ref<Material>>& OwnMaterials();
    Ref<Material> OwnMaterial();

    /// Values that win over those of the materials, for this renderer only.
    PropertyBlock overrides;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    /// A point at the object's position unless the renderer knows its shape.
    virtual Bounds WorldBounds() const;
    /// Whether any camera drew it in the last frame.
    bool IsVisible() const { return m_visible; }

protected:
    Renderer() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderLoop;

    void MakeOwn(size_t slot);
    void SetVisible(bool visible);

    std::vector<Ref<Material>> m_materials;
    std::vector<EntityId> m_copies;  ///< By slot, the copy that was made for it.
    bool m_drawn = false;            ///< Since visibility was last settled.
    bool m_visible = false;
};

/// The ribbon behind a moving object.
class TrailRenderer : public Renderer {
public:
    static void Describe(Type<TrailRenderer>& type);

    float startWidth = 1;
    float endWidth = 1;
};

/// A line through points in world space.
class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    std::vector<Vector3> points;

    Bounds WorldBounds() const override;
};

}  // namespace vokri::engine
