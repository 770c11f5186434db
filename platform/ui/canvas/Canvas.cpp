/*
 * Fits root canvases to the screen or to a camera's view, and answers for nested ones with the
 * values of the outermost. Setters store into their own canvas and then call `FitToScreen`, which
 * does nothing for a canvas that is nested, disabled or in world mode. A changed scale factor,
 * enabling and disabling are announced to the UI components of the tree.
 */
#include "platform/ui/canvas/Canvas.h"

#include <cmath>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/Rebuilds.h"

namespace vokri::engine {
namespace {

// Allocated once and never destroyed, so it is still there for a canvas disabled while the process
// exits.
std::vector<Canvas*>& Enabled() {
    static auto* const canvases = new std::vector<Canvas*>;
    return *canvases;
}

/// In world units.
float ViewHeightAt(const Camera& camera, float distance) {
    // An orthographic size is half the height, whatever the distance. In perspective, distance 100
    // and a field of view of 60 degrees give about 115.5.
    return 2 *
           (camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * kDegToRad / 2));
}

void SetPose(Transform& transform, Vector3 position, Quaternion rotation, float scale) {
    const Vector3 inherited = transform.Parent() ? transform.Parent()->WorldScale() : Vector3(1);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // `scale` is meant for the world, so the parent's is divided out: 2 under a parent of scale 4
    // becomes 0.5.
    transform.SetLocalScale(scale / inherited);
}

}  // namespace

// The required `RectTransform` is what lets `FitToScreen` use its cast unchecked.
void Canvas::Describe(Type<Canvas>& type) {
    type.Base<Component>()
        .Requires<RectTransform>()
        .Field("mode", &Canvas::m_mode)
        .Field("camera", &Canvas::m_camera)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting)
        .Field("extraChannels", &Canvas::m_extraChannels)
        .Field("referencePixelsPerUnit", &Canvas::m_referencePixelsPerUnit)
        .Property("scaleFactor", &Canvas::m_scaleFactor, &Canvas::SetScaleFactor);
}

const std::vector<Canvas*>& Canvas::All() {
    return Enabled();
}

Ref<Canvas> Canvas::Above(const Ref<Transform>& place) {
    for (Ref<Transform> at = place; at; at = at->Parent())
        if (const Ref<Canvas> canvas = at->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            return canvas;
    return nullptr;
}

// Goes all the way up and counts disabled canvases too, unlike `Above`, which passes over them.
Ref<Canvas> Canvas::Root() const {
    Ref<Canvas> root = Ref<Canvas>::FromId(Id());
    for (Ref<Transform> at = GetTransform()->Parent(); at; at = at->Parent())
        if (const Ref<Canvas> outer = at->GetComponent<Canvas>()) root = outer;
    return root;
}

CanvasMode Canvas::Mode() const {
    const Ref<Canvas> root = Root();
    return root->m_mode == CanvasMode::Camera && !root->m_camera ? CanvasMode::Overlay : root->m_mode;
}

void Canvas::SetMode(CanvasMode mode) {
    m_mode = mode;
    FitToScreen();
}

Ref<Camera> Canvas::GetCamera() const {
    return Root()->m_camera;
}

void Canvas::SetCamera(const Ref<Camera>& camera) {
    m_camera = camera;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    return Root()->m_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    StoreScaleFactor(factor);
    FitToScreen();
}

void Canvas::StoreScaleFactor(float factor) {
    // Zero, negative, infinite and NaN factors fail the comparisons and leave the old one. The
    // exchange stores the factor, and an equal one announces nothing.
    if (factor > 0 && factor < kInfinity && std::exchange(m_scaleFactor, factor) != factor) Announce();
}

float Canvas::ReferencePixelsPerUnit() const {
    return Root()->m_referencePixelsPerUnit;
}

Ref<Camera> Canvas::EventCamera() const {
    if (Mode() == CanvasMode::Overlay) return nullptr;
    const Ref<Camera> camera = GetCamera();
    // In camera mode `Mode` has already made sure of a camera, so the main one is reached only for
    // a world canvas.
    return camera ? camera : Camera::Main();
}

void Canvas::FitToScreen() {
    if (!IsActiveAndEnabled() || !IsRoot() || Mode() == CanvasMode::World) return;
    const Ref<Camera> camera = EventCamera();
    const Vector2 pixels = camera ? camera->PixelSize() : Screen::Size();
    // Both the scale and the size below would be useless for an empty view, and the height is a
    // divisor.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActive())
        StoreScaleFactor(scaler->FactorFor(pixels));

    const Ref<RectTransform> rect = GetTransform().Cast<RectTransform>();
    // With both anchors at one point, the size delta is the whole size, whatever the parent's.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetPivot({0.5f, 0.5f});
    if (camera) {
        const Transform& eye = *camera->GetTransform();
        // For a view 10 units high on 1000 pixels, factor 2 gives a scale of 0.02; the height of
        // 500 canvas units then fills the 10.
        SetPose(*rect, eye.Position() + eye.Forward() * m_planeDistance, eye.Rotation(),
                m_scaleFactor * ViewHeightAt(*camera, m_planeDistance) / pixels.y);
    } else {
        // For 1920 by 1080 pixels the centre is at (960, 540); at factor 2 the size is 960 by 540
        // units, which the scale doubles again.
        SetPose(*rect, {pixels / 2.0f, 0}, Quaternion(1, 0, 0, 0), m_scaleFactor);
    }
    rect->SetSizeDelta(pixels / m_scaleFactor);
}

void Canvas::OnEnable() {
    Rebuilds::Start();
    Enabled().push_back(this);
    FitToScreen();
    Announce();
}

void Canvas::OnDisable() {
    // Before the announcement, so a component that reads `All` in answer no longer meets this
    // canvas.
    std::erase(Enabled(), this);
    Announce();
}

void Canvas::OnParentChanged() {
    // The move may have made this canvas a root, which then needs a pose and size of its own.
    FitToScreen();
}

void Canvas::Announce() {
    UiComponent::NotifyTree(*GetTransform(), &UiComponent::OnCanvasChanged);
}

}  // namespace vokri::engine
