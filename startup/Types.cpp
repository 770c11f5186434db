#include "startup/Types.h"

#include "startup/hotupdate/Types.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/Types.h"
#include "startup/update/Types.h"

namespace vokri {

void RegisterStartupTypes() {
    RegisterHotUpdateTypes();
    engine::TypeRegistry::Register<TQHttpLogicLayer>();
    RegisterUpdateTypes();
    RegisterScreenTypes();
}

}  // namespace vokri
