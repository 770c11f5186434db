#include "startup/hotupdate/Types.h"

#include "startup/hotupdate/LoadDll.h"

namespace vokri {

void RegisterHotUpdateTypes() {
    engine::TypeRegistry::Register<HotUpdateUtils::LoadDll>();
}

}  // namespace vokri
