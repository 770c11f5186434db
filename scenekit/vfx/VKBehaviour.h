#pragma once

#include "core/behaviour/GKBehaviour.h"

namespace vokri::DudoDod::VFXKit {

/// The base of the visual-effects kit's components.
class VKBehaviour : public GKBehaviour {
protected:
    VKBehaviour() = default;
};

}  // namespace vokri::DudoDod::VFXKit
