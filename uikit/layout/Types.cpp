/*
 * Registers the layout groups, the scroll views and the drag view with the type registry in a
 * single call.
 */
#include "uikit/layout/Types.h"

#include "uikit/layout/UIFanShapedLayoutGroup.h"
#include "uikit/layout/UIFanShapedScrollView.h"
#include "uikit/layout/UIHorizontalOrVerticalLayoutGroup.h"
#include "uikit/layout/UIRoundedLayoutGroup.h"
#include "uikit/layout/UIRoundedScrollView.h"

namespace vokri {

void RegisterUILayoutTypes() {
    using namespace DudoDod::UIWidgetKit;
    // A new layout type has to be added here, in alphabetical order.
    engine::TypeRegistry::Register<FanDragView, UIFanShapedLayoutGroup, UIFanShapedScrollView, UIHorizontalLayoutGroup,
                                   UIRoundedLayoutGroup, UIRoundedScrollView, UIVerticalLayoutGroup>();
}

}  // namespace vokri
