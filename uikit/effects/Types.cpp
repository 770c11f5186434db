/*
 * Registers the effect classes with the type registry in a single call.
 */
#include "uikit/effects/Types.h"

#include "uikit/effects/ImgEx.h"
#include "uikit/effects/RectMask3D.h"
#include "uikit/effects/TextEffects.h"
#include "uikit/effects/TxtExGlow.h"
#include "uikit/effects/UIFilled.h"
#include "uikit/effects/UIFlippable.h"
#include "uikit/effects/UIGradient.h"
#include "uikit/effects/UIGrayGroup.h"
#include "uikit/effects/UIMirror.h"
#include "uikit/effects/UIModifyMat.h"
#include "uikit/effects/UIOutline.h"

namespace vokri {

void RegisterUIEffectTypes() {
    using namespace Common::Extensions;
    using namespace DudoDod::UIWidgetKit;
    // TxtExBase is not in the list, as its pure virtual methods mean that no object can be made of
    // it. A new effect has to be added here to be registered with the others.
    engine::TypeRegistry::Register<ImgEx, RectItem3D, RectMask3D, TxtExGlow, UIFilled, UIFlippable, UIGradient,
                                   UIGrayGroup, UIMirror, UIModifyMat, UIModifyMatExclude, UIOutline, UITextBold,
                                   UITextSharpen, UITextSpacing>();
}

}  // namespace vokri
