#include "uikit/tweens/UITweenToTarget.h"

#include "platform/base/Number.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/RectUtility.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

constexpr float kTargetTolerance = 0.01f;

/// Turns evenly from one vector to the other while the length changes linearly. Opposite vectors turn in the UI plane.
Vector3 Swing(Vector3 from, Vector3 to, float t) {
    const Vector3 start = Normalized(from);
    const Vector3 end = Normalized(to);
    if (start == Vector3(0) || end == Vector3(0)) return Lerp(from, to, t);

    Vector3 axis = Normalized(glm::cross(start, end));
    if (axis == Vector3(0)) axis = LookRotation(start, kForward) * kUp;
    return AngleAxis(Angle(start, end) * Clamp01(t), axis) * start * Lerp(glm::length(from), glm::length(to), t);
}

}  // namespace

void UITweenToTarget2D::Describe(Type<UITweenToTarget2D>& type) {
    using Self = UITweenToTarget2D;
    type.Base<UKBehaviour>()
        .Field("m_uiCamera", &Self::m_uiCamera)
        .Field("m_tranTarget", &Self::m_tranTarget)
        .Field("m_v3Offset2D", &Self::m_v3Offset2D)
        .Field("m_v3TargetPos", &Self::m_v3TargetPos)
        .Field("m_fDuration", &Self::m_fDuration)
        .Field("m_fVelocity", &Self::m_fVelocity)
        .Field("m_bArc", &Self::m_bArc)
        .Field("m_v3ControlPoint", &Self::m_v3ControlPoint)
        .Field("m_bFollow", &Self::m_bFollow)
        .Field("m_fTriggerDistance", &Self::m_fTriggerDistance)
        .Field("m_onFinished", &Self::m_onFinished)
        .Field("m_onTrigger", &Self::m_onTrigger)
        .Field("m_onLose", &Self::m_onLose)
        .Method("BeginTween", static_cast<void (Self::*)()>(&Self::BeginTween))
        .Method("StopTween", &Self::StopTween)
        .Method("ResetTween", &Self::ResetTween);
}

void UITweenToTarget2D::BeginTween(float fDelay) {
    if (m_fVelocity <= 0 && m_fDuration <= 0)
        return Log::Error("BeginTween failed m_fVelocity:" + ToText(m_fVelocity) +
                          "  fDuration:" + ToText(m_fDuration));
    if (m_fVelocity > 0) m_fDuration = -1;

    m_v3Begin = GetTransform()->Position();
    m_bFollowTarget = static_cast<bool>(m_tranTarget);
    if (m_bFollowTarget)
        UpdateEndPosition();
    else
        m_v3End = m_v3TargetPos;

    m_bHasCallTrigger = m_bHasArrived = false;
    m_fCurDuration = -fDelay;
    m_fRate = 0;
    UpdateDuration();
    SetEnabled(true);
    m_bRuning = true;
    UpdatePosition(0);
}

void UITweenToTarget2D::ResetTween() {
    m_tranTarget = nullptr;
    m_v3ControlPoint = m_v3Offset2D = m_v3TargetPos = Vector3(0);
    m_fDuration = m_fVelocity = m_fTriggerDistance = -1;
    RemoveListeners();
    m_bRuning = m_bHasCallTrigger = m_bFollowTarget = false;
}

Vector3 UITweenToTarget2D::targetPosition() const {
    return m_tranTarget ? m_tranTarget->Position() : Vector3(0);
}

void UITweenToTarget2D::UpdateEndPosition() {
    m_v3End = targetPosition() + m_v3Offset2D;
}

void UITweenToTarget2D::UpdateDuration() {
    using RectUtility::WorldToScreen;
    if (m_fDuration > 0)
        m_fAllDuration = m_fDuration;
    else if (m_fVelocity > 0)
        m_fAllDuration =
            glm::distance(WorldToScreen(m_v3Begin, m_uiCamera), WorldToScreen(m_v3End, m_uiCamera)) / m_fVelocity;
}

void UITweenToTarget2D::UpdatePosition(float fRate) {
    const Ref<Transform> element = GetTransform();
    element->SetPosition(GetPosition(std::min(fRate, 1.0f)));
    if (m_fTriggerDistance > 0 && !m_bHasCallTrigger &&
        glm::distance(element->Position(), m_v3End) <= m_fTriggerDistance) {
        m_bHasCallTrigger = true;
        ExecuteTrigger();
    }
}

Vector3 UITweenToTarget2D::GetPosition(float fRate) const {
    if (!m_bArc) return Lerp(m_v3Begin, m_v3End, fRate);
    return m_v3ControlPoint + Swing(m_v3Begin - m_v3ControlPoint, m_v3End - m_v3ControlPoint, fRate);
}

void UITweenToTarget2D::ExecuteFinished() {
    if (!StaysOnTarget()) Halt();
    m_onFinished();
}

void UITweenToTarget2D::ExecuteLose() {
    Halt();
    m_onLose();
}

void UITweenToTarget2D::OnLateFrame() {
    if (!m_bRuning) return;
    if (m_bFollowTarget && !m_tranTarget) return ExecuteLose();
    m_fCurDuration += Time::Delta();
    if (m_fCurDuration < 0) return;

    if (m_tranTarget && glm::distance(m_v3End, targetPosition()) > kTargetTolerance) {
        UpdateEndPosition();
        UpdateDuration();
    }
    m_fRate = m_fAllDuration > 0 ? m_fCurDuration / m_fAllDuration : 1;
    UpdatePosition(m_fRate);

    if (m_fRate < 1) return;  // Also when a trigger listener has just begun the next flight.
    if (!std::exchange(m_bHasArrived, true))
        ExecuteFinished();
    else if (!StaysOnTarget())
        Halt();
}

void UITweenToTarget2D::Halt() {
    m_bRuning = false;
    SetEnabled(false);
}

void UITweenToTarget2D::RemoveListeners() {
    m_onFinished.Clear();
    m_onTrigger.Clear();
    m_onLose.Clear();
}

void UITweenToTarget3D::Describe(Type<UITweenToTarget3D>& type) {
    type.Base<UITweenToTarget2D>()
        .Field("m_targetCamera", &UITweenToTarget3D::m_targetCamera)
        .Field("m_v3Offset3D", &UITweenToTarget3D::m_v3Offset3D);
}

Vector3 UITweenToTarget3D::targetPosition() const {
    return tranTarget() ? Vector3(SceneToUi(tranTarget()->Position()), 0) : Vector3(0);
}

void UITweenToTarget3D::UpdateEndPosition() {
    m_v3End = Vector3(SceneToUi(tranTarget()->Position() + m_v3Offset3D) + Vector2(offset2D()), 0);
}

Vector2 UITweenToTarget3D::SceneToUi(Vector3 point) const {
    const Vector2 onScreen = m_targetCamera->WorldToScreen(point);
    return uiCamera() ? Vector2(uiCamera()->ScreenToWorld({onScreen, 0})) : onScreen;
}

}  // namespace vokri::DudoDod::UIWidgetKit
