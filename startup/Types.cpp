#include "startup/Types.h"

#include "startup/hotupdate/Types.h"
#include "startup/update/Types.h"

namespace vokri {

void RegisterStartupTypes() {
    RegisterHotUpdateTypes();
    RegisterUpdateTypes();
}

}  // namespace vokri
