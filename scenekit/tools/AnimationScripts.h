#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Skeleton;
class Text;
class UiSkeleton;
class WorldSkeleton;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Keeps every clip of the first `ClipPlayer` at or below its object at one speed.
class AniSpeedControl : public engine::Component {
public:
    static void Describe(engine::Type<AniSpeedControl>& type);

    float m_fAniSetSpeed = 1;

protected:
    void OnFirstFrame() override { Apply(); }
    void OnFrame() override;

private:
    void Apply();

    float m_fAniUseSpeed = 1;  ///< The last one that reached a clip.
};

/// Starts the skeletal figures on its object afresh whenever the object is shown.
class SkeletonResetStateController : public engine::Component {
public:
    static void Describe(engine::Type<SkeletonResetStateController>& type);

    bool m_bResetStateWhenHide = true;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Restart(engine::Skeleton* skeleton) const;

    Ref<engine::WorldSkeleton> m_animation;
    Ref<engine::UiSkeleton> m_graphic;
};

}  // namespace vokri::GameBase::GameTools

namespace vokri::GameZEL {

/// Flings an object, typically a floating number, along an accelerating path, fades its text, and hides it at the end.
/// Each enabling starts the flight over from wherever the object is.
class ObjectDropPyhsic : public engine::Component {
public:
    static void Describe(engine::Type<ObjectDropPyhsic>& type);

    /// Adds to the velocity with the square of the elapsed time.
    Vector3 m_v3Gravity{0, 1, 0};
    Vector3 m_v3SpeedIni;
    float m_fDuration = 0;
    Ref<engine::Text> m_textNum;
    /// The share of the flight that passes before the text begins to fade.
    float m_fFadeOutRatio = 0;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void SetTextAlpha(float alpha) const;

    // Both are times that are left until the end.
    float m_fLastTime = 0;
    float m_fStartFadeTime = 0;
};

}  // namespace vokri::GameZEL
