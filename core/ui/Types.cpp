/*
 * Makes the adapter service and the UI event listener known to the engine's type registry.
 */
#include "core/ui/Types.h"

#include "core/ui/UIAdapterManager.h"
#include "core/ui/UIEventTriggerListener.h"

namespace vokri {

void RegisterUiTypes() {
    engine::TypeRegistry::Register<UIAdapterManager, DudoDod::UIWidgetKit::UIEventTriggerListener>();
}

}  // namespace vokri
