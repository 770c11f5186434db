#include "core/ui/Types.h"

#include "core/ui/UIAdapterManager.h"

namespace vokri {

void RegisterUiTypes() {
    engine::TypeRegistry::Register<UIAdapterManager>();
}

}  // namespace vokri
