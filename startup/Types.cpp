/*
 * Registers the start-up types by running the registration of each start-up area in turn and
 * adding `TQHttpLogicLayer` directly.
 */
#include "startup/Types.h"

#include "startup/entry/Types.h"
#include "startup/hotupdate/Types.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/Types.h"
#include "startup/update/Types.h"

namespace vokri {

void RegisterStartupTypes() {
    RegisterEntryTypes();
    RegisterHotUpdateTypes();
    engine::TypeRegistry::Register<TQHttpLogicLayer>();
    RegisterUpdateTypes();
    RegisterScreenTypes();
}

}  // namespace vokri
