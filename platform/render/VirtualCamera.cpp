#include "platform/render/VirtualCamera.h"

namespace vokri::engine {

void CameraStage::Describe(Type<CameraStage>& type) {
    type.Base<Component>()
        .Field("kind", &CameraStage::kind)
        .Field("offset", &CameraStage::offset)
        .Field("damping", &CameraStage::damping);
}

std::optional<CameraStage::Kind> CameraStage::KindNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {
        {"ThirdPersonFollow", Kind::ThirdPersonFollow},
        {"Composer", Kind::Composer},
        {"GroupComposer", Kind::GroupComposer},
        {"HardLockToTarget", Kind::HardLockToTarget},
        {"HardLookAt", Kind::HardLookAt},
        {"TrackedDolly", Kind::TrackedDolly},
        {"Transposer", Kind::Transposer},
    };
    for (const auto& [spelling, kind] : kKinds)
        if (spelling == name) return kind;
    return std::nullopt;
}

Ref<CameraStage> VirtualCamera::FindStage(CameraStage::Kind kind) const {
    for (const Ref<CameraStage>& stage : GetComponentsInChildren<CameraStage>(Inactive::Include))
        if (stage->kind == kind) return stage;
    return nullptr;
}

}  // namespace vokri::engine
