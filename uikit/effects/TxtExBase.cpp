/*
 * Keeps a text's mesh and has a subclass render it when something has changed. A rebuild of the
 * text stores a copy and sets the dirty flag. The listener that OnEnable adds then asks the
 * subclass for changes of its own and, if the flag is set, hands it an empty command buffer. The
 * flag stays set until the subclass clears it, so a frame that could not render is tried again.
 */
#include "uikit/effects/TxtExBase.h"

#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::Common::Extensions {
using namespace engine;
namespace {

void CopyInto(Mesh& mesh, const MeshBuilder& built) {
    std::vector<Vector3> positions;
    // The mesh is reused from one rebuild to the next, so the old values have to go first.
    mesh.uv.clear();
    mesh.colors.clear();
    for (const UiVertex& vertex : built.Vertices()) {
        positions.push_back(vertex.position);
        mesh.uv.push_back(vertex.uv0);
        mesh.colors.push_back(vertex.color);
    }
    mesh.SetVertices(std::move(positions));
    mesh.subMeshes = {built.Indices()};
}

/// The orthographic projection that makes the box fill the viewport, with depths from -1 to 1. An empty text has none.
Matrix4 ProjectionOver(const Bounds& box) {
    // A box from 0 to 100 has centre 50 and extent 50: the scale is 0.02 and the shift -1, which
    // takes 0 to -1 and 100 to 1.
    const Vector3 scale(DivideOrZero(1, box.extents.x), DivideOrZero(1, box.extents.y), -1);
    return Trs({-Vector2(box.center * scale), 0}, Quaternion(1, 0, 0, 0), scale);
}

}  // namespace

void TxtExBase::Describe(Type<TxtExBase>& type) {
    type.Base<Component>().Field("txt2TexShader", &TxtExBase::txt2TexShader);
}

void TxtExBase::OnCreate() {
    txt = GetComponent<Text>();
    graphic = GetComponent<Graphic>();
}

void TxtExBase::OnFirstFrame() {
    // The slot does not keep the material alive. While some instance does, the others get that
    // one, whatever their own shader.
    static auto& shared = *new std::weak_ptr<SharedMaterial>;
    txt2TexMat = SharedMaterial::Acquire(shared, txt2TexShader);
    if (!txt2TexMat) Log::Error("TxtExBase.OnFirstFrame=>txt2TexShader is missing");
}

void TxtExBase::OnEnable() {
    if (txt) txt->MarkMeshDirty();
    m_beforeDraw = Rebuilds::BeforeDraw().Add([self = Ref<TxtExBase>(this)] {
        if (self) self->BeforeCanvasesDraw();
    });
    dirty = true;
}

void TxtExBase::OnDisable() {
    Rebuilds::BeforeDraw().Remove(m_beforeDraw);
}

void TxtExBase::OnDestroy() {
    txt2TexMat.reset();
    // A mesh that was handed in from outside is left to its owner.
    DestroyImmediate(m_ownMesh);
}

void TxtExBase::ModifyMesh(MeshBuilder& built) {
    if (!m_ownMesh) m_ownMesh = CreateAsset<Mesh>();
    CopyInto(*m_ownMesh, built);
    ModifyMesh(*m_ownMesh);
}

void TxtExBase::ModifyMesh(Mesh& given) {
    mesh = &given;
    dirty = true;
}

Bounds TxtExBase::MeshBounds() const {
    return mesh ? mesh->GetBounds() : Bounds();
}

void TxtExBase::BeforeCanvasesDraw() {
    OnCheckDirty(dirty);
    if (!mesh) {
        // Asks for a rebuild of the text, which brings the mesh in through ModifyMesh.
        if (txt) txt->MarkMeshDirty();
        return;
    }
    // An effect that was enabled in the middle of a frame gets here before its first frame has made the materials.
    if (!dirty || !txt2TexMat || !graphic) return;
    cmd.Clear();
    OnWillRenderCanvases(cmd, *mesh, dirty);
}

void TxtExBase::CmdTxt2Tex(CommandBuffer& commands, const Ref<RenderTexture>& target) {
    // The texture goes into the overrides because the material is shared with other texts.
    prop.SetTexture(Material::kMainTexture, graphic->MainTexture());
    commands.SetTarget(target);
    commands.ClearTarget(kClear);
    // A text of 100 by 20 with margins of 6 is drawn at 6, 6 and needs a target of 112 by 32.
    const Vector2 margin(WidthAddCeil(), HeightAddCeil()), size(WidthBaseCeil(), HeightBaseCeil());
    commands.Draw({.mesh = mesh,
                   .material = txt2TexMat->material,
                   .overrides = prop,
                   .meshToClip = ProjectionOver(MeshBounds()),
                   .viewport = {margin.x, margin.y, size.x, size.y},
                   .subMesh = 0,
                   .pass = 0});
}

}  // namespace vokri::Common::Extensions
