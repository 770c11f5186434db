/*
 * Keeps a record of draw calls together with the target they went to. The `Drawing` functions
 * append to one shared state, and draws take the active target at the moment of the call. A
 * command buffer stores such calls and replays them through the same functions, so targets are
 * settled when it runs, not when it is filled.
 */
#include "platform/render/Drawing.h"

#include "platform/render/RenderTexture.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

struct State {
    DrawRecord record;
    Ref<RenderTexture> target;

    State() {
        World::Get().At(Phase::Input).Add([this] { Forget(); });
        // Or the materials of a scene that was drawn and unloaded in one frame would count as used.
        World::Get().beforeRelease.Add([this] { Forget(); });
    }

    // The active target is left alone, so it carries over to the next frame.
    void Forget() {
        record.copies.clear();
        record.renderers.clear();
        record.meshes.clear();
        record.lines.clear();
    }
};

State& GetState() {
    // Never freed, as the listeners added by the constructor keep its address.
    static auto& state = *new State();
    return state;
}

// The type of the stored command selects the overload that replays it.
struct CommandRunner {
    void operator()(const Ref<RenderTexture>& target) const { Drawing::SetActiveTarget(target); }
    void operator()(Color color) const { Drawing::ClearTarget(color); }
    void operator()(const MeshDraw& draw) const { Drawing::Draw(draw); }
    void operator()(const ImageCopy& copy) const {
        Drawing::Copy(copy.source, copy.destination, copy.material, copy.pass);
    }
    void operator()(const RendererDraw& draw) const {
        // The renderer may have gone since the command was stored.
        if (draw.renderer) Drawing::Draw(draw.renderer, draw.material);
    }
};

}  // namespace

const DrawRecord& Drawing::Record() {
    return GetState().record;
}

Ref<RenderTexture> Drawing::ActiveTarget() {
    return GetState().target;
}

void Drawing::SetActiveTarget(const Ref<RenderTexture>& target) {
    GetState().target = target;
}

void Drawing::ClearTarget(Color color) {
    if (const Ref<RenderTexture> target = ActiveTarget()) target->fill = color;
}

void Drawing::Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                   int pass) {
    // The fill colour stands in for the pixels of a render texture, so a copy hands it on,
    // whatever the material. Other sources leave the destination's fill unchanged.
    if (const auto drawn = source.As<RenderTexture>(); drawn && destination) destination->fill = drawn->fill;
    GetState().record.copies.push_back({source, destination, material, pass});
}

void Drawing::Draw(const Ref<Renderer>& renderer, const Ref<Material>& material, const Ref<Camera>& camera) {
    GetState().record.renderers.push_back({renderer, material, ActiveTarget(), camera});
}

void Drawing::Draw(MeshDraw draw) {
    // Overwrites whatever target the caller had put in.
    draw.target = ActiveTarget();
    GetState().record.meshes.push_back(std::move(draw));
}

void Drawing::Line(Vector3 from, Vector3 to, Color color) {
    GetState().record.lines.push_back({from, to, color});
}

void CommandBuffer::Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                         const Ref<Material>& material, int pass) {
    m_commands.emplace_back(ImageCopy{source, destination, material, pass});
}

void CommandBuffer::Draw(const Ref<Renderer>& renderer, const Ref<Material>& material) {
    m_commands.emplace_back(RendererDraw{renderer, material, nullptr, nullptr});
}

void CommandBuffer::Execute() const {
    // Sets the target that is already active; the point is its destructor, which undoes any target
    // commands in the buffer.
    const TargetScope scope(Drawing::ActiveTarget());
    for (const auto& command : m_commands) std::visit(CommandRunner(), command);
}

}  // namespace vokri::engine
