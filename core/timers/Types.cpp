/*
 * Makes the timer service known to the engine's type registry.
 */
#include "core/timers/Types.h"

#include "core/timers/TimerManager.h"

namespace vokri {

void RegisterTimersTypes() {
    engine::TypeRegistry::Register<TimerManager>();
}

}  // namespace vokri
