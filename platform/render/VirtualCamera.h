#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {

/// The settings of one step by which a virtual camera is placed or aimed.
class CameraStage : public Component {
public:
    enum class Kind {
        ThirdPersonFollow,
        Composer,
        GroupComposer,
        HardLockToTarget,
        HardLookAt,
        TrackedDolly,
        Transposer
    };

    static void Describe(Type<CameraStage>& type);

    /// The kind whose enumerator is spelled so.
    static std::optional<Kind> KindNamed(std::string_view name);

    Kind kind = Kind::Transposer;
    Vector3 offset;
    Vector3 damping;
};

/// A shot that game logic can tune. Its stages lie on its object or below it.
class VirtualCamera : public Component {
public:
    Ref<CameraStage> FindStage(CameraStage::Kind kind) const;
};

}  // namespace vokri::engine
