#pragma once

#include "platform/render/LayerMask.h"
#include "platform/render/Lens.h"
#include "platform/render/Volumes.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

class CommandBuffer;
class RenderTexture;
class Shader;

/// Implemented by a component that reworks the picture of the camera on its object. Enabled effects run in component
/// order, each reading what the one before it wrote.
class ImageEffect {
public:
    /// An empty `destination` is the screen.
    virtual void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
    /// Whether it takes the picture before anything transparent is drawn, and so ahead of the other effects.
    virtual bool RunsAfterOpaque() const { return false; }

protected:
    ~ImageEffect() = default;
};

enum class ClearMode { SolidColor, DepthOnly, Nothing };
enum class RenderPath { Default, Forward };
/// The extra images that a camera prepares for shaders, as bits.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

/// A view of the scene. Enabled cameras draw every frame, lowest `depth` first; Drawing.h holds what they drew.
///
/// Viewport points run from (0, 0) at the bottom left to (1, 1), screen points over the same range in pixels. The z of
/// both is the distance in front of the camera.
class Camera : public Component, public Lens {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    static void Describe(Type<Camera>& type);

    /// The first enabled camera whose object carries `kMainTag`.
    static Ref<Camera> Main();
    /// The enabled cameras in drawing order.
    static std::vector<Ref<Camera>> All();

    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = kBlack;
    LayerMask cullingMask = LayerMask::All();
    float depth = 0;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    RenderPath renderPath = RenderPath::Default;
    /// Empty for the screen.
    Ref<RenderTexture> targetTexture;
    /// When set, it stands in for the shaders of what is drawn, matched by `replacementTag`.
    Ref<Shader> replacementShader;
    std::string replacementTag;
    /// Run after the opaque geometry, before the image effects.
    std::vector<std::shared_ptr<CommandBuffer>> commandBuffers;

    void SetLens(const Lens& lens) { static_cast<Lens&>(*this) = lens; }
    /// The size of the target.
    Vector2 PixelSize() const;
    float Aspect() const;

    /// Camera space looks down -z. Once set, a matrix no longer follows the lens or the transform.
    Matrix4 Projection() const;
    void SetProjection(const Matrix4& projection) { m_projection = projection; }
    Matrix4 WorldToCamera() const;
    void SetWorldToCamera(const Matrix4& worldToCamera) { m_worldToCamera = worldToCamera; }

    Vector3 WorldToViewport(Vector3 point) const;
    Vector3 WorldToScreen(Vector3 point) const;
    Vector3 ScreenToWorld(Vector3 point) const;
    /// Starts on the near plane; its direction has length 1.
    Ray ScreenPointToRay(Vector2 point) const;

    Frustum GetFrustum() const { return Frustum(Projection() * WorldToCamera()); }
    /// Whether the point lies ahead and at least `margin` inside the viewport. The clip distances do not count.
    bool Sees(Vector3 point, float margin = 0) const;

    /// Draws now, even while disabled.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawScene(const Ref<RenderTexture>& target);

    std::optional<Matrix4> m_projection;
    std::optional<Matrix4> m_worldToCamera;
};

}  // namespace vokri::engine
