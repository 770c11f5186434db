#include "core/bus/Types.h"

#include "core/bus/LocalMsgDispatch.h"

namespace vokri {

void RegisterBusTypes() {
    engine::TypeRegistry::Register<LocalMsgUpdater>();
}

}  // namespace vokri
