/*
 * Turns an object's transform and lens settings into matrices, converts points between world,
 * viewport and screen, and draws the camera's picture. Enabled cameras register with the render
 * loop, and `Main` and `All` look there. The conversions build on `Projection` and
 * `WorldToCamera`, so a matrix set in place of the computed one affects them all. `Render` draws
 * the scene straight to the target, or through temporary textures when image effects are enabled.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/device/Screen.h"
#include "platform/render/Drawing.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

// Effects that run after opaque come first, and both groups keep their component order: with B and
// D in that group, A, B, C, D becomes B, D, A, C.
std::vector<Ref<ImageEffect>> EffectsInOrder(const Camera& camera) {
    std::vector<Ref<ImageEffect>> effects = camera.GetComponents<ImageEffect>();
    std::erase_if(effects, [](const auto& effect) { return !effect.template As<Component>()->IsEnabled(); });
    std::ranges::stable_partition(effects, [](const auto& effect) { return effect->RunsAfterOpaque(); });
    return effects;
}

/// The points of the near and the far plane that show at a pixel, in camera space.
std::pair<Vector3, Vector3> SightLine(const Camera& camera, Vector2 pixel) {
    // Maps pixels to the range -1 to 1: at a width of 800, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
    // The depths -1 and 1 below are the near and far planes in the convention that `Projection`
    // uses.
    const Vector2 clip = pixel / camera.PixelSize() * 2.0f - 1.0f;
    const Matrix4 clipToCamera = Inverse(camera.Projection());
    return {MultiplyPoint(clipToCamera, {clip, -1}), MultiplyPoint(clipToCamera, {clip, 1})};
}

}  // namespace

void Camera::Describe(Type<Camera>& type) {
    DescribeLens(type.Base<Component>());
    type.Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("renderPath", &Camera::renderPath)
        .Field("targetTexture", &Camera::targetTexture);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : RenderLoop::Get().cameras)
        if (camera->Object()->Tag() == kMainTag) return camera;
    // While a tree comes to life, a component may ask before the camera's own turn has come.
    const Ref<SceneObject> tagged = SceneObject::FindWithTag(kMainTag);
    const Ref<Camera> camera = tagged ? tagged->GetComponent<Camera>() : nullptr;
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    const std::vector<Camera*>& enabled = RenderLoop::Get().cameras;
    std::vector<Ref<Camera>> cameras(enabled.begin(), enabled.end());
    // The sort is stable, so cameras of equal depth stay in the order in which they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

void Camera::OnEnable() {
    RenderLoop::Get().cameras.push_back(this);
}

void Camera::OnDisable() {
    // The loop holds plain pointers, so a camera has to leave the list before it is destroyed.
    std::erase(RenderLoop::Get().cameras, this);
}

Vector2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

// A positive `aspect` overrides the picture's own. A picture without area gives 1, which avoids a
// division by zero.
float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    const Vector2 size = PixelSize();
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1;
}

Matrix4 Camera::Projection() const {
    if (m_projection) return *m_projection;
    // Half the height of the view, for a perspective camera measured at the near plane: 60 degrees
    // and a near distance of 0.1 give 0.1 * tan(30°), about 0.058.
    const float halfHeight = orthographic ? orthographicSize : nearClip * std::tan(fieldOfView * kDegToRad / 2);
    const float halfWidth = halfHeight * Aspect();
    return orthographic ? glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip)
                        : glm::frustumRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Matrix4 Camera::WorldToCamera() const {
    if (m_worldToCamera) return *m_worldToCamera;
    const Ref<Transform> transform = GetTransform();
    // The object's scale is left out. The -1 flips z, so that what lies ahead of the object has a
    // negative z in camera space, as the projection expects.
    return Inverse(Trs(transform->Position(), transform->Rotation(), {1, 1, -1}));
}

// The view spans 0 to 1 on x and y, and z is the distance ahead of the camera, negative behind it.
// A point with no defined projection gives zero.
Vector3 Camera::WorldToViewport(Vector3 point) const {
    const Vector4 seen = WorldToCamera() * Vector4(point, 1);
    const Vector4 clip = Projection() * seen;
    if (clip.w == 0) return {};
    return {Vector2(clip) / clip.w * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
    return WorldToViewport(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    const auto [near, far] = SightLine(*this, point);
    // `point.z` is a distance ahead, hence the minus. With planes at 1 and 11, a distance of 6
    // gives (-6 + 1) / (-11 + 1) = 0.5. Unclamped, distances outside the planes work too.
    const Vector3 seen = LerpUnclamped(near, far, DivideOrZero(-point.z - near.z, far.z - near.z));
    return MultiplyPoint(Inverse(WorldToCamera()), seen);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const auto [near, far] = SightLine(*this, point);
    const Matrix4 cameraToWorld = Inverse(WorldToCamera());
    // The ray starts on the near plane, not at the camera. Its direction is transformed as a
    // vector, so the camera's position does not enter it.
    return {MultiplyPoint(cameraToWorld, near), Normalized(MultiplyVector(cameraToWorld, far - near))};
}

bool Camera::Sees(Vector3 point, float margin) const {
    const Ref<Transform> transform = GetTransform();
    // Needed because dividing by a negative w can bring a point behind a perspective camera back
    // into the range 0 to 1.
    if (glm::dot(transform->Forward(), Normalized(point - transform->Position())) <= 0) return false;
    const Vector3 at = WorldToViewport(point);
    return at.x >= margin && at.x <= 1 - margin && at.y >= margin && at.y <= 1 - margin;
}

void Camera::Render() {
    // Held for the whole call, so that a new `targetTexture` set meanwhile counts only from the
    // next one.
    const Ref<RenderTexture> target = targetTexture;
    const std::vector<Ref<ImageEffect>> effects = EffectsInOrder(*this);
    if (effects.empty()) return DrawScene(target);

    const RenderTextureDesc desc = target ? target->Desc() : RenderTextureDesc{Screen::Width(), Screen::Height()};
    ScopedTexture picture(desc);
    DrawScene(picture.Get());
    // `picture` is captured by reference, so each effect reads what the one before it has drawn.
    const auto apply = [&](const Ref<ImageEffect>& effect, const Ref<RenderTexture>& destination) {
        Guarded([&] { effect->OnImage(picture.Get(), destination); });
    };
    // All but the last effect draw into a fresh texture that becomes the next source. With three
    // effects, two do so and the third draws into the target.
    for (size_t i = 0; i + 1 < effects.size(); ++i) {
        ScopedTexture next(desc);
        apply(effects[i], next.Get());
        picture = std::move(next);
    }
    apply(effects.back(), target);
}

void Camera::DrawScene(const Ref<RenderTexture>& target) {
    // The scope comes first, so that the clearing, the renderers and the command buffers all go to
    // the same target.
    const TargetScope scope(target);
    if (clearMode == ClearMode::SolidColor) Drawing::ClearTarget(backgroundColor);
    RenderLoop::Get().DrawRenderers(*this);
    for (const auto& buffer : commandBuffers) buffer->Execute();
}

}  // namespace vokri::engine
