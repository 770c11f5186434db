#include "uikit/Types.h"

#include "uikit/input/Types.h"
#include "uikit/sorting/Types.h"
#include "uikit/tweens/Types.h"

namespace vokri {

void RegisterUIKitTypes() {
    RegisterSortingTypes();
    RegisterUIInputTypes();
    RegisterUITweenTypes();
}

}  // namespace vokri
