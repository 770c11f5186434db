#include "network/Types.h"

namespace vokri {

void RegisterNetworkTypes() {}

}  // namespace vokri
