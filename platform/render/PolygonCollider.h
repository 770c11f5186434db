#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {

/// A flat outline that points can be tested against. Rays do not hit it.
class PolygonCollider : public Component {
public:
    static void Describe(Type<PolygonCollider>& type);

    /// The corners in the object's space, in either direction. The outline need not be convex.
    std::vector<Vector2> points;

    /// Whether a world point lies inside, as seen along the world's z.
    bool Contains(Vector2 worldPoint) const;
};

}  // namespace vokri::engine
