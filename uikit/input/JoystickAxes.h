#pragma once

#include "platform/base/Math.h"

namespace vokri::DudoDod::UIWidgetKit {

/// `value` on the axes that a joystick uses, and `rest` on those that are switched off. The z always passes.
inline Vector3 OnUsedAxes(Vector3 value, bool horizontal, bool vertical, Vector3 rest = Vector3(0)) {
    return {horizontal ? value.x : rest.x, vertical ? value.y : rest.y, value.z};
}

}  // namespace vokri::DudoDod::UIWidgetKit
