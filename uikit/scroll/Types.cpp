/*
 * Enters six scroll and drop-down types in the engine's type registry with one call, sparing
 * callers their separate headers.
 */
#include "uikit/scroll/Types.h"

#include "uikit/scroll/GDropDown.h"
#include "uikit/scroll/ScrollView.h"
#include "uikit/scroll/UISimpleScrollView.h"

namespace vokri {

void RegisterScrollTypes() {
    using namespace DudoDod::UIWidgetKit;
    engine::TypeRegistry::Register<GDropDown, ScrollView, UIScrollRect, UIScrollView, UIScrollViewItem,
                                   UISimpleScrollView>();
}

}  // namespace vokri
