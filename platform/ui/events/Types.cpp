/*
 * Registers the event system's type and starts the watch for unserved canvases.
 */
#include "platform/ui/events/Types.h"

#include "platform/ui/events/EventSystem.h"

namespace vokri::engine {

void RegisterEventTypes() {
    TypeRegistry::Register<EventSystem>();
    EventSystem::WarnOfUnservedCanvases();
}

}  // namespace vokri::engine
