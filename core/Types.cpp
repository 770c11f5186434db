#include "core/Types.h"

#include "core/host/Types.h"

namespace vokri {

void RegisterCoreTypes() {
    RegisterHostTypes();
}

}  // namespace vokri
