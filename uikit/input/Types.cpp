#include "uikit/input/Types.h"

#include "uikit/input/UIButtonColor.h"
#include "uikit/input/UIRaycastFilter.h"
#include "uikit/input/UITransformButtons.h"

namespace vokri {

void RegisterUIInputTypes() {
    using namespace DudoDod::UIWidgetKit;
    engine::TypeRegistry::Register<UIButtonActive, UIButtonColor, UIButtonOffset, UIButtonRotation, UIButtonScale,
                                   UICanvasRaycastFilter, UIRaycastFilter>();
}

}  // namespace vokri
