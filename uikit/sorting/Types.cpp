/*
 * Hands the sorting components, panels and containers as well as particles and relative elements,
 * to the engine's type registry in one call.
 */
#include "uikit/sorting/Types.h"

#include "uikit/sorting/AutoCanvasContant.h"
#include "uikit/sorting/UIParticle.h"
#include "uikit/sorting/UIRelative.h"

namespace vokri {

void RegisterSortingTypes() {
    using namespace DudoDod::UIWidgetKit;
    engine::TypeRegistry::Register<GameBase::AutoCanvas, GameBase::AutoCanvasContant, UIParticle, UIRelativeCanvas,
                                   UIRelativeSorting, UIRelativeManager>();
}

}  // namespace vokri
