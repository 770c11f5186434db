#include "uikit/Types.h"

#include "uikit/sorting/Types.h"

namespace vokri {

void RegisterUIKitTypes() {
    RegisterSortingTypes();
}

}  // namespace vokri
