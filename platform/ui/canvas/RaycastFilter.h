#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class Camera;

/// A component with a say in whether a pointer hits the graphics on its object and below, as far as the next canvas
/// that sorts on its own. It is asked whether or not it is enabled.
class RaycastFilter {
public:
    virtual bool AcceptsPoint(Vector2 screenPoint, const Ref<Camera>& camera) = 0;

protected:
    ~RaycastFilter() = default;
};

}  // namespace vokri::engine
