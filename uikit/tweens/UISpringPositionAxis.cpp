/*
 * Moves an element by a share of its remaining way each frame, then snaps it to the target and
 * reports arrival. OnFrame reads the position, SpringLerp turns the frame time into a share, and
 * MoveTo writes the blend. Since each frame starts from the position as it stands, a target
 * changed on the way is simply followed.
 */
#include "uikit/tweens/UISpringPositionAxis.h"

#include "platform/scene/Time.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

constexpr float kArrivalShare = 0.00001f;

float SquaredDistance(Vector3 a, Vector3 b) {
    return glm::dot(a - b, a - b);
}

}  // namespace

void UISpringPositionAxis::Describe(Type<UISpringPositionAxis>& type) {
    type.Base<UKBehaviour>()
        .Field("m_v3Target", &UISpringPositionAxis::m_v3Target)
        .Field("m_iAxis", &UISpringPositionAxis::m_iAxis)
        .Field("m_fStrength", &UISpringPositionAxis::m_fStrength)
        .Field("m_bUseAnchoredPosition", &UISpringPositionAxis::m_bUseAnchoredPosition)
        .Field("m_bIgnoreTimeScale", &UISpringPositionAxis::m_bIgnoreTimeScale)
        .Field("m_onFinished", &UISpringPositionAxis::m_onFinished);
}

Ref<UISpringPositionAxis> UISpringPositionAxis::Begin(const Ref<SceneObject>& go, Vector3 pos, int axis,
                                                      float strength) {
    const Ref<UISpringPositionAxis> spring = Launch<UISpringPositionAxis>(go, pos, strength);
    spring->setAxis(axis);
    return spring;
}

// Compounds in steps of a millisecond, so that long and short frames follow the same curve.
// Strength 10 covers 0.01 of the rest per step: 16 ms give 1 - 0.99^16, about 0.149.
float UISpringPositionAxis::SpringLerp(float strength, float deltaTime) {
    const int milliseconds = RoundToInt(std::min(deltaTime, 1.0f) * 1000);
    const float sharePerMillisecond = Clamp01(strength * 0.001f);
    float covered = 0;
    for (int i = 0; i < milliseconds; ++i) covered += (1 - covered) * sharePerMillisecond;
    return covered;
}

void UISpringPositionAxis::OnFrame() {
    const Vector3 goal = m_bUseAnchoredPosition ? Vector3(Vector2(m_v3Target), 0) : m_v3Target;
    const Vector3 before = CurrentPosition();
    // From 100 units away this is 10000 * 0.00001 = 0.1, so arrival comes within about 0.32 units.
    // Starting on the goal leaves it 0, which still passes the check below.
    if (m_fThreshold == 0) m_fThreshold = SquaredDistance(goal, before) * kArrivalShare;

    MoveTo(Lerp(before, goal, SpringLerp(m_fStrength, m_bIgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta())));
    if (SquaredDistance(goal, CurrentPosition()) > m_fThreshold) return;

    MoveTo(goal);
    // Disabled before the event, so that a listener may start the spring again without having it
    // switched off afterwards.
    SetEnabled(false);
    m_onFinished(Object());
}

Vector3 UISpringPositionAxis::CurrentPosition() {
    return m_bUseAnchoredPosition ? Vector3(cacheRectTransform()->AnchoredPosition(), 0)
                                  : GetTransform()->LocalPosition();
}

void UISpringPositionAxis::MoveTo(Vector3 position) {
    if (const int along = axis(); along == 0 || along == 1) {
        const float moved = position[along];
        // Read afresh, so that the other axes keep whatever their own movers gave them.
        position = CurrentPosition();
        position[along] = moved;
    }
    if (m_bUseAnchoredPosition)
        cacheRectTransform()->SetAnchoredPosition(position);
    else
        GetTransform()->SetLocalPosition(position);
}

Ref<UISpringPositionX> UISpringPositionX::Begin(const Ref<SceneObject>& go, Vector3 pos, float strength) {
    return Launch<UISpringPositionX>(go, pos, strength);
}

Ref<UISpringPositionY> UISpringPositionY::Begin(const Ref<SceneObject>& go, Vector3 pos, float strength) {
    return Launch<UISpringPositionY>(go, pos, strength);
}

}  // namespace vokri::DudoDod::UIWidgetKit
