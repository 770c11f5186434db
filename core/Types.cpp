#include "core/Types.h"

namespace vokri {

void RegisterCoreTypes() {}

}  // namespace vokri
