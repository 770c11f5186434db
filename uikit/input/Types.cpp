#include "uikit/input/Types.h"

#include "uikit/input/UIButtonColor.h"
#include "uikit/input/UIDynamicJoystick.h"
#include "uikit/input/UIFollower.h"
#include "uikit/input/UIInputField.h"
#include "uikit/input/UIRaycastFilter.h"
#include "uikit/input/UIStaticJoystick.h"
#include "uikit/input/UITextNumberValue.h"
#include "uikit/input/UITransformButtons.h"

namespace vokri {

void RegisterUIInputTypes() {
    using namespace DudoDod::UIWidgetKit;
    engine::TypeRegistry::Register<UIButtonActive, UIButtonColor, UIButtonOffset, UIButtonRotation, UIButtonScale,
                                   UICanvasRaycastFilter, UIDynamicJoystick, UIFollower, UIInputField, UIRaycastFilter,
                                   UIStaticJoystick, UITextNumberValue>();
}

}  // namespace vokri
