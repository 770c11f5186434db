/*
 * Registers the types of the core services through one call, which runs each service's own
 * registration in turn. A service left out of it stays unregistered here.
 */
#include "core/Types.h"

#include "core/audio/Types.h"
#include "core/behaviour/Types.h"
#include "core/bus/Types.h"
#include "core/content/Types.h"
#include "core/diagnostics/Types.h"
#include "core/host/Types.h"
#include "core/timers/Types.h"
#include "core/ui/Types.h"

namespace vokri {

void RegisterCoreTypes() {
    RegisterContentLoadingTypes();
    RegisterBehaviourTypes();
    RegisterBusTypes();
    RegisterDiagnosticsTypes();
    RegisterHostTypes();
    RegisterTimersTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
}

}  // namespace vokri
