#include "uikit/Types.h"

namespace vokri {

void RegisterUIKitTypes() {}

}  // namespace vokri
