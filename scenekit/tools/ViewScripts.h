#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Camera;
class Renderer;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Sits on a camera and fades whatever lies on the ray from a target through the camera, also beyond the camera.
/// A target's obstacles come back, fully opaque, only when its ray hits nothing at all.
class Obstacle2transparente : public engine::Component {
public:
    static void Describe(engine::Type<Obstacle2transparente>& type);

    std::vector<Ref<engine::SceneObject>> _targets;

protected:
    void OnFrame() override;

private:
    void ClearViewOf(const engine::SceneObject& target);

    /// By target, the renderers that are faded for it.
    std::unordered_map<engine::EntityId, std::vector<Ref<engine::Renderer>>> _ObstacleColliderTable;
};

}  // namespace vokri::GameBase::GameTools

namespace vokri::VelmoraCommon {

/// In its first frame, sizes an orthographic camera so that it shows the designed width on any screen.
class AdaptiveUtil : public engine::Component {
public:
    static void Describe(engine::Type<AdaptiveUtil>& type);

    float GetOrthographicSize(float fAspect) const { return m_fOrthographicSize * m_fOrthographicAspect / fAspect; }
    /// Stores and logs the two design values.
    void InitOrthographic(float fSize, float fASpect);

    Ref<engine::Camera> m_camera;
    float m_fOrthographicSize = 0;
    float m_fOrthographicAspect = 0;  ///< Width over height.

protected:
    void OnFirstFrame() override;
};

}  // namespace vokri::VelmoraCommon
