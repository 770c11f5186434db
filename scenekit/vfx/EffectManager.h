#pragma once

#include "core/behaviour/GKBehaviour.h"

namespace vokri::engine {
class BoxCollider;
class Camera;
class ClipPlayer;
class ParticleSystem;
}  // namespace vokri::engine

namespace vokri::DudoDod {

/// Switches an effect off while it is out of view: hides its direct children, and halts the particle systems and clips
/// on its own object. The first box collider at or below the object gives the effect's extent, and is switched off.
///
/// It tests in every frame until the effect first leaves the view, and from then on at the two intervals.
class EffectManager : public GKBehaviour {
public:
    static void Describe(engine::Type<EffectManager>& type);

    // All of these are false without a camera. Where none is passed, they use that of the last test.

    /// The effect's box.
    bool IsInView();
    bool IsInView(const Bounds& bounds, const Ref<engine::Camera>& cam) const;
    /// The clip distances do not count, and an empty `cam` is the same as none passed.
    bool IsInView(Vector3 pos, const Ref<engine::Camera>& cam = nullptr) const;

    float fInViewCheckTime = 3;
    float fOutViewCheckTime = 1.5f;
    bool bDebugLog = false;
    Ref<engine::Camera> theCamera;  ///< Empty for the main camera.

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Worked out anew only once the box has moved, not when it merely turns or grows.
    const Bounds& GetBoxColliderBounds(const engine::BoxCollider& boxcollider);
    void Show();
    void Hide();
    /// Writes the text and the values that follow it, if `bDebugLog` is on.
    template <class... Values>
    void Trace(std::string_view text, const Values&... values);

    std::string TAG;
    Ref<engine::BoxCollider> m_collider;
    Ref<engine::Camera> m_camera;
    float m_fTime = 0;
    float m_fCheckTime = 0;
    bool m_bNowState = true;
    std::vector<Ref<engine::Transform>> m_listEnableChild;  ///< Those that it has hidden itself.
    std::vector<Ref<engine::ParticleSystem>> m_particleSys;
    std::vector<Ref<engine::ClipPlayer>> m_anims;
    Vector3 m_lastClliderPos{0};  ///< Zero stands for no bounds yet.
    Bounds m_lastBounds{};
};

}  // namespace vokri::DudoDod
