/*
 * Describes the fields of a camera stage, and looks up kinds by spelling and stages by kind.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/base/EnumName.h"

namespace vokri::engine {

void CameraStage::Describe(Type<CameraStage>& type) {
    type.Base<Component>()
        .Field("kind", &CameraStage::kind)
        .Field("offset", &CameraStage::offset)
        .Field("damping", &CameraStage::damping);
}

std::optional<CameraStage::Kind> CameraStage::KindNamed(std::string_view name) {
    // The match is exact: "Composer" is found, "composer" is not.
    for (const auto& [value, spelling] : EnumeratorsOf<Kind>())
        if (spelling == name) return static_cast<Kind>(value);
    return std::nullopt;
}

Ref<CameraStage> VirtualCamera::FindStage(CameraStage::Kind kind) const {
    // Inactive stages count too; of two with the same kind, the first one listed wins.
    for (const Ref<CameraStage>& stage : GetComponentsInChildren<CameraStage>(Inactive::Include))
        if (stage->kind == kind) return stage;
    return nullptr;
}

}  // namespace vokri::engine
