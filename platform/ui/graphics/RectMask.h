#pragma once

#include "platform/ui/canvas/UiComponent.h"

namespace vokri::engine {

/// While enabled, clips the maskable graphics below it to the screen box around its rectangle, and keeps pointers
/// outside that box off everything below it. It does not reach into a canvas that sorts on its own.
class RectMask : public UiComponent {
public:
    static void Describe(Type<RectMask>& type) { type.Base<Component>().Requires<RectTransform>(); }
};

}  // namespace vokri::engine
