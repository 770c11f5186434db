#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {

/// A component that sees the mesh of the graphic on its object each time it is built. Modifiers run in component
/// order, disabled ones too: one that should rest while disabled tests that itself.
class MeshModifier {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

protected:
    ~MeshModifier() = default;
};

/// The usual base of a modifier: switching it on or off rebuilds the mesh.
class MeshEffect : public UiComponent, public MeshModifier {
public:
    Ref<Graphic> GetGraphic() const { return GetComponent<Graphic>(); }

protected:
    void OnEnable() override { MarkMeshDirty(); }
    void OnDisable() override { MarkMeshDirty(); }

    /// Does nothing without a graphic.
    void MarkMeshDirty() const {
        if (const Ref<Graphic> graphic = GetGraphic()) graphic->MarkMeshDirty();
    }
};

}  // namespace vokri::engine
