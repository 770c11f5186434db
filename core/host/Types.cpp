#include "core/host/Types.h"

#include "core/host/BetteryTracker.h"

namespace vokri {

void RegisterHostTypes() {
    engine::TypeRegistry::Register<BetteryTracker>();
}

}  // namespace vokri
