/*
 * Hands seven adapter component types to the engine's type registry in one call; UIScreenAdapter
 * is not among them, as its constructor is protected and it acts as a base.
 */
#include "uikit/adapters/Types.h"

#include "uikit/adapters/AutoAdapter.h"
#include "uikit/adapters/UIMultiResolutionAdapter.h"
#include "uikit/adapters/UIPanelAdapter.h"
#include "uikit/adapters/UIRootAdapter.h"
#include "uikit/adapters/UIWidgetApplier.h"

namespace vokri {

void RegisterAdapterTypes() {
    using namespace DudoDod::UIWidgetKit;
    using namespace GameBase::GameTools;
    engine::TypeRegistry::Register<AutoAdapter, AutoRectAdapter, UIMultiResolutionAdapter, UIPanelAdapter,
                                   UIRootAdapter, UIWidgetAdapter, UIWidgetApplier>();
}

}  // namespace vokri
