#pragma once

#include "platform/scene/Component.h"

namespace vokri::DudoDod {

/// The base of the scene kit's components and of the scene singletons. The life-cycle steps are those of `Component`.
class GKBehaviour : public engine::Component {
public:
    /// Enabled, on an object that is active in the hierarchy.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }

    /// Asks the component to work out its derived state again.
    virtual void SetDirty() {}
};

}  // namespace vokri::DudoDod
