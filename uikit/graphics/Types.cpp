/*
 * Enters the kit's graphics and texture animators in the engine's type registry with one call.
 */
#include "uikit/graphics/Types.h"

#include "uikit/graphics/SimpleGraphics.h"
#include "uikit/graphics/UICircleRawImage.h"
#include "uikit/graphics/UIRadarChart.h"
#include "uikit/graphics/UIRawImage.h"
#include "uikit/graphics/UIRoundedImage.h"
#include "uikit/graphics/UISkewRawImage.h"
#include "uikit/graphics/UITiledRawImage.h"
#include "uikit/graphics/UVAnimators.h"

namespace vokri {

void RegisterUIGraphicTypes() {
    using namespace DudoDod::UIWidgetKit;
    // The classes are template arguments, so a new graphic needs an entry in this list as well as
    // its header above.
    engine::TypeRegistry::Register<AnimatedTexture, UICircleRawImage, UIEmpty, UIGraphic, UIPolygon, UIPolygonEmpty,
                                   UIRadarChart, UIRawImage, UIRoundedImage, UISkewRawImage, UITiledRawImage,
                                   UIUVScroller>();
}

}  // namespace vokri
