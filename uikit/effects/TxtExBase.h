#pragma once

#include "platform/render/Drawing.h"
#include "platform/ui/graphics/MeshEffect.h"
#include "uikit/effects/SharedMaterial.h"

namespace vokri::engine {
class Text;
}

namespace vokri::Common::Extensions {

/// The base of effects that draw a text into a texture of their own. It keeps a copy of the text's mesh and, just
/// before the canvases draw, has the subclass render whenever something has changed. Sizes are in pixels.
class TxtExBase : public engine::Component, public engine::MeshModifier {
public:
    static void Describe(engine::Type<TxtExBase>& type);

    Ref<engine::Text> GetTxt() const { return txt; }
    Ref<engine::Mesh> GetMesh() const { return mesh; }
    Ref<engine::Graphic> GetGraphic() const { return graphic; }
    bool IsDirty() const { return dirty; }

    // Of the mesh; 0 before there is one.
    float WidthBase() const { return MeshBounds().Size().x; }
    float HeightBase() const { return MeshBounds().Size().y; }
    int WidthBaseCeil() const { return engine::CeilToInt(WidthBase()); }
    int HeightBaseCeil() const { return engine::CeilToInt(HeightBase()); }
    // The margin that the effect needs on each side.
    virtual int WidthAddCeil() const = 0;
    virtual int HeightAddCeil() const = 0;
    int WidthSumCeil() const { return engine::ToInt(WidthBaseCeil() + 2.0 * WidthAddCeil()); }
    int HeightSumCeil() const { return engine::ToInt(HeightBaseCeil() + 2.0 * HeightAddCeil()); }

    /// Takes a copy and changes nothing.
    void ModifyMesh(engine::MeshBuilder& built) override;
    /// Renders this mesh from now on, without owning it.
    void ModifyMesh(engine::Mesh& given);

protected:
    // A subclass that overrides one of these calls it first.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Asked every frame: sets `isDirty` when a setting of the effect has changed.
    virtual void OnCheckDirty(bool& isDirty) = 0;
    /// Records into the empty buffer, runs it, and clears `isDirty` when it is done.
    virtual void OnWillRenderCanvases(engine::CommandBuffer& commands, const engine::Mesh& textMesh, bool& isDirty) = 0;

    /// Records drawing the text, inside the margins, into the cleared `target`.
    void CmdTxt2Tex(engine::CommandBuffer& commands, const Ref<engine::RenderTexture>& target);

private:
    Bounds MeshBounds() const;
    void BeforeCanvasesDraw();

    Ref<engine::Shader> txt2TexShader;
    std::shared_ptr<SharedMaterial> txt2TexMat;
    Ref<engine::Text> txt;
    Ref<engine::Mesh> mesh;
    Ref<engine::Graphic> graphic;
    engine::CommandBuffer cmd;
    engine::PropertyBlock prop;
    bool dirty = true;

    Ref<engine::Mesh> m_ownMesh;
    ListenerToken m_beforeDraw = ListenerToken::None;
};

}  // namespace vokri::Common::Extensions
