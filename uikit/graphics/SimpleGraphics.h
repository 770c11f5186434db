#pragma once

#include "platform/ui/canvas/RaycastFilter.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A click area: it takes pointers and draws nothing.
class UIEmpty : public engine::MaskableGraphic {
protected:
    void PopulateMesh(engine::MeshBuilder&) override {}
};

/// A click area that takes pointers only where its rectangle and a polygon overlap.
class UIPolygonEmpty : public engine::MaskableGraphic, public engine::RaycastFilter {
public:
    static void Describe(engine::Type<UIPolygonEmpty>& type);

    static bool IsPointInsidePolygon(Vector2 point, std::span<const Vector2> corners);
    bool AcceptsPoint(Vector2 screenPoint, const Ref<engine::Camera>& camera) override;

    /// In local space, in order.
    std::vector<Vector2> _polygonPoints = std::vector(4, Vector2(0));

protected:
    void PopulateMesh(engine::MeshBuilder&) override {}
};

/// A quad that shows the main texture of its material. Masks do not clip it.
class UIGraphic : public engine::Graphic {
public:
    /// The white one while the material has none.
    Ref<engine::Texture> mainTexture() const { return MaterialTexture(); }
    Ref<engine::Texture> MainTexture() const override { return mainTexture(); }
    /// Does nothing while the material has no texture.
    void SetNativeSize() override;
};

/// A filled polygon, drawn as a fan from the pivot. Its texture covers the size delta, centred on the pivot.
class UIPolygon : public engine::MaskableGraphic {
public:
    static void Describe(engine::Type<UIPolygon>& type);

    Ref<engine::Texture> MainTexture() const override;

    Ref<engine::Texture> m_texture;
    /// The corners in local space, in order. A change shows once the mesh is marked dirty.
    std::vector<Vector2> positions = std::vector(3, Vector2(0));

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;
};

}  // namespace vokri::DudoDod::UIWidgetKit
