#include "startup/Types.h"

namespace vokri {

void RegisterStartupTypes() {}

}  // namespace vokri
