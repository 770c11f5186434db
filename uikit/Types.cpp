#include "uikit/Types.h"

#include "uikit/adapters/Types.h"
#include "uikit/effects/Types.h"
#include "uikit/graphics/Types.h"
#include "uikit/input/Types.h"
#include "uikit/layout/Types.h"
#include "uikit/sorting/Types.h"
#include "uikit/tweens/Types.h"

namespace vokri {

void RegisterUIKitTypes() {
    RegisterAdapterTypes();
    RegisterSortingTypes();
    RegisterUIEffectTypes();
    RegisterUIGraphicTypes();
    RegisterUIInputTypes();
    RegisterUILayoutTypes();
    RegisterUITweenTypes();
}

}  // namespace vokri
