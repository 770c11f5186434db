/*
 * Hands the UI springs and tweens to the engine's type registry in one call. The general axis
 * versions are listed beside their x and y variants, because each is a component type of its own.
 * A new type needs its own entry here.
 */
#include "uikit/tweens/Types.h"

#include "uikit/tweens/UISpringPositionAxis.h"
#include "uikit/tweens/UITransformTweens.h"
#include "uikit/tweens/UITweenAlpha.h"
#include "uikit/tweens/UITweenAnchorPosition.h"
#include "uikit/tweens/UITweenColor.h"
#include "uikit/tweens/UITweenSize.h"
#include "uikit/tweens/UITweenToTarget.h"

namespace vokri {

void RegisterUITweenTypes() {
    using namespace DudoDod::UIWidgetKit;
    engine::TypeRegistry::Register<UISpringPositionAxis, UISpringPositionX, UISpringPositionY, UITweenAlpha,
                                   UITweenAnchorPosition, UITweenAnchorPositionAxis, UITweenAnchorPositionX,
                                   UITweenAnchorPositionY, UITweenColor, UITweenPosition, UITweenRotation, UITweenScale,
                                   UITweenSize, UITweenToTarget2D, UITweenToTarget3D>();
}

}  // namespace vokri
