/*
 * Gathers eight separate type registrations into one call. A new group of types needs both its
 * include and its call here to become known along with the others.
 */
#include "uikit/Types.h"

#include "uikit/adapters/Types.h"
#include "uikit/effects/Types.h"
#include "uikit/graphics/Types.h"
#include "uikit/input/Types.h"
#include "uikit/layout/Types.h"
#include "uikit/scroll/Types.h"
#include "uikit/sorting/Types.h"
#include "uikit/tweens/Types.h"

namespace vokri {

void RegisterUIKitTypes() {
    RegisterAdapterTypes();
    RegisterScrollTypes();
    RegisterSortingTypes();
    RegisterUIEffectTypes();
    RegisterUIGraphicTypes();
    RegisterUIInputTypes();
    RegisterUILayoutTypes();
    RegisterUITweenTypes();
}

}  // namespace vokri
