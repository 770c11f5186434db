#include "scenekit/Types.h"

namespace vokri {

void RegisterSceneKitTypes() {}

}  // namespace vokri
