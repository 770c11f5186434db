/*
 * Hands one material to a set of graphics once, passing over those whose object carries a
 * `UIModifyMatExclude`.
 */
#include "uikit/effects/UIModifyMat.h"

#include "platform/render/Material.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIModifyMat::Describe(Type<UIModifyMat>& type) {
    type.Base<UKBehaviour>()
        .Field("material", &UIModifyMat::material)
        .Field("bIncludeChild", &UIModifyMat::bIncludeChild);
}

// Runs a single time, so graphics added later, or skipped then as inactive, keep the material they
// have.
void UIModifyMat::OnFirstFrame() {
    if (!material) return;
    for (const auto& graphic :
         GetComponentsInChildren<MaskableGraphic>(bIncludeChild ? Inactive::Include : Inactive::Skip))
        if (graphic && !graphic->GetComponent<UIModifyMatExclude>()) graphic->SetMaterial(material);
}

}  // namespace vokri::DudoDod::UIWidgetKit
