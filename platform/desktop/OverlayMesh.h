#pragma once

#include "platform/ui/graphics/DrawList.h"

namespace vokri::engine {

/// Adds this frame's overlay labels, in the default font, on top of what the list holds.
void AppendOverlay(DrawList& list);

}  // namespace vokri::engine
