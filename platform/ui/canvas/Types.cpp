/*
 * Enters the rectangle, canvas, canvas group and scaler types into the type registry in one call.
 */
#include "platform/ui/canvas/Types.h"

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"

namespace vokri::engine {

void RegisterCanvasTypes() {
    TypeRegistry::Register<RectTransform, Canvas, CanvasGroup, CanvasScaler>();
}

}  // namespace vokri::engine
