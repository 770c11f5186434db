/*
 * Small scripts that act on the animation or motion of their own object. The first passes a speed
 * on to the clips of a player below it, the second restarts skeletons when the object is shown,
 * and the third moves an object for a set time while its text fades. They share no state; each is
 * driven by the engine's enable and frame calls.
 */
#include "scenekit/tools/AnimationScripts.h"

#include <cmath>

#include "platform/render/Animation.h"
#include "platform/render/AnimationPlugins.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void AniSpeedControl::Describe(Type<AniSpeedControl>& type) {
    type.Base<Component>().Field("m_fAniSetSpeed", &AniSpeedControl::m_fAniSetSpeed);
}

void AniSpeedControl::OnFrame() {
    constexpr float kTolerance = 0.001f;
    // Compares with the speed last applied, so small steps add up: after 1, a value of 1.0005 is
    // ignored, but 1.002 is applied.
    if (std::abs(m_fAniSetSpeed - m_fAniUseSpeed) > kTolerance) Apply();
}

void AniSpeedControl::Apply() {
    const Ref<ClipPlayer> player = GetComponentInChildren<ClipPlayer>();
    // Returns without noting the speed, so OnFrame tries again each frame until a player with
    // clips exists.
    if (!player || player->states.empty()) return;
    for (ClipState& state : player->states) state.speed = m_fAniSetSpeed;
    m_fAniUseSpeed = m_fAniSetSpeed;
}

void SkeletonResetStateController::Describe(Type<SkeletonResetStateController>& type) {
    type.Base<Component>().Field("m_bResetStateWhenHide", &SkeletonResetStateController::m_bResetStateWhenHide);
}

void SkeletonResetStateController::OnCreate() {
    m_animation = GetComponent<WorldSkeleton>();
    m_graphic = GetComponent<UiSkeleton>();
}

void SkeletonResetStateController::OnEnable() {
    // Despite the field's name the work is done when the component is enabled, not when it is
    // hidden.
    if (!m_bResetStateWhenHide) return;
    Restart(m_animation.Get());
    Restart(m_graphic.Get());
}

void SkeletonResetStateController::Restart(Skeleton* skeleton) const {
    if (!skeleton || !skeleton->HasAnimationState()) return;
    const auto poseWith = [&](const std::string& animation) {
        if (!animation.empty()) skeleton->PoseWith(animation, 0);
    };
    // The pose is reset before an animation is applied, so nothing of the old pose is left where
    // that animation sets no value. With an empty animation name the reset pose stays.
    skeleton->ResetPose();
    if (m_graphic) poseWith(m_graphic->StartingAnimation());
    if (m_animation) poseWith(m_animation->CurrentAnimation(0));
    skeleton->Reinitialize();
}

}  // namespace vokri::GameBase::GameTools

namespace vokri::GameZEL {
using namespace engine;

void ObjectDropPyhsic::Describe(Type<ObjectDropPyhsic>& type) {
    type.Base<Component>()
        .Field("m_v3Gravity", &ObjectDropPyhsic::m_v3Gravity)
        .Field("m_v3SpeedIni", &ObjectDropPyhsic::m_v3SpeedIni)
        .Field("m_fDuration", &ObjectDropPyhsic::m_fDuration)
        .Field("m_textNum", &ObjectDropPyhsic::m_textNum)
        .Field("m_fFadeOutRatio", &ObjectDropPyhsic::m_fFadeOutRatio);
}

void ObjectDropPyhsic::OnEnable() {
    m_fLastTime = m_fDuration;
    // Measured in time left, not time passed. A duration of 2 with a ratio of 0.25 gives 1.5: the
    // text is opaque for the first 0.5 seconds and fades over the remaining 1.5.
    m_fStartFadeTime = m_fDuration * (1 - m_fFadeOutRatio);
    SetTextAlpha(1);
}

void ObjectDropPyhsic::OnFrame() {
    m_fLastTime -= Time::Delta();
    // The object is only deactivated, so activating it again starts a new countdown through
    // OnEnable.
    if (m_fLastTime <= 0) return Object()->SetActive(false);

    const float elapsed = m_fDuration - m_fLastTime;
    const Vector3 velocity = m_v3SpeedIni + m_v3Gravity * elapsed * elapsed;
    Transform& self = *GetTransform();
    self.SetLocalPosition(self.LocalPosition() + velocity * Time::Delta());
    // Falls from 1 towards 0; with 1.5 as the start, 0.75 seconds left give an alpha of 0.5. A
    // start of 0 never gets here, because the time left is above 0 at this point, so there is no
    // division by zero.
    if (m_fLastTime < m_fStartFadeTime) SetTextAlpha(m_fLastTime / m_fStartFadeTime);
}

void ObjectDropPyhsic::SetTextAlpha(float alpha) const {
    if (m_textNum) m_textNum->SetColor(m_textNum->GetColor().WithAlpha(alpha));
}

}  // namespace vokri::GameZEL
