#pragma once

// Drawing in 3D is recorded, not rasterised. Everywhere here an empty target is the screen. Main thread only.

#include <variant>

#include "platform/render/PropertyBlock.h"

namespace vokri::engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Renderer;

inline constexpr int kAllPasses = -1;

/// A whole image drawn onto another, through a material or as it is.
struct ImageCopy {
    Ref<Texture> source;
    Ref<RenderTexture> destination;
    Ref<Material> material;
    int pass = kAllPasses;
};

struct RendererDraw {
    Ref<Renderer> renderer;
    Ref<Material> material;
    Ref<RenderTexture> target;
    Ref<Camera> camera;  ///< Empty for a draw that a command buffer asked for.
};

/// A mesh drawn into part of the active target.
struct MeshDraw {
    Ref<Mesh> mesh;
    Ref<Material> material;
    PropertyBlock overrides;
    Matrix4 meshToClip;
    Rect viewport;  ///< In pixels.
    int subMesh = 0;
    int pass = kAllPasses;
    Ref<RenderTexture> target;  ///< Filled in when it is drawn.
};

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

/// What has been drawn since the current frame began, each kind in its order. Releasing unused assets empties it.
struct DrawRecord {
    std::vector<ImageCopy> copies;
    std::vector<RendererDraw> renderers;
    std::vector<MeshDraw> meshes;
    std::vector<DebugLine> lines;
};

namespace Drawing {

const DrawRecord& Record();

/// Where draws go, and where pixels are read from.
Ref<RenderTexture> ActiveTarget();
void SetActiveTarget(const Ref<RenderTexture>& target);
void ClearTarget(Color color);

/// Leaves the active target as it is.
void Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material = nullptr,
          int pass = kAllPasses);
void Draw(const Ref<Renderer>& renderer, const Ref<Material>& material, const Ref<Camera>& camera = nullptr);
void Draw(MeshDraw draw);
void Line(Vector3 from, Vector3 to, Color color);

}  // namespace Drawing

/// Makes a texture the active target for the length of a scope.
class TargetScope {
public:
    explicit TargetScope(const Ref<RenderTexture>& target) { Drawing::SetActiveTarget(target); }
    TargetScope(const TargetScope&) = delete;
    ~TargetScope() { Drawing::SetActiveTarget(m_previous); }

private:
    Ref<RenderTexture> m_previous = Drawing::ActiveTarget();
};

/// Calls to `Drawing` that are kept for later, to be run any number of times.
class CommandBuffer {
public:
    void SetTarget(const Ref<RenderTexture>& target) { m_commands.emplace_back(target); }
    void ClearTarget(Color color) { m_commands.emplace_back(color); }
    void Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
              const Ref<Material>& material = nullptr, int pass = kAllPasses);
    void Draw(const Ref<Renderer>& renderer, const Ref<Material>& material);
    void Draw(MeshDraw draw) { m_commands.emplace_back(std::move(draw)); }

    size_t Size() const { return m_commands.size(); }
    void Clear() { m_commands.clear(); }
    /// Starts on the active target, which it restores at the end.
    void Execute() const;

private:
    std::vector<std::variant<Ref<RenderTexture>, Color, ImageCopy, RendererDraw, MeshDraw>> m_commands;
};

}  // namespace vokri::engine
