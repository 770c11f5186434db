#include "platform/Types.h"

namespace vokri::engine {

void RegisterPlatformTypes() {}

}  // namespace vokri::engine
