#include "startup/Types.h"

#include "startup/hotupdate/Types.h"

namespace vokri {

void RegisterStartupTypes() {
    RegisterHotUpdateTypes();
}

}  // namespace vokri
