/*
 * Tests a world point against the outline after moving its corners into the world.
 */
#include "platform/render/PolygonCollider.h"

#include "platform/base/Polygon.h"
#include "platform/scene/Transform.h"

namespace vokri::engine {

void PolygonCollider::Describe(Type<PolygonCollider>& type) {
    type.Base<Component>().Field("points", &PolygonCollider::points);
}

bool PolygonCollider::Contains(Vector2 worldPoint) const {
    const Matrix4 toWorld = GetTransform()->LocalToWorld();
    std::vector<Vector2> corners = points;
    // Tilting narrows the outline: a square of side 2 turned 60 degrees around y is 1 wide.
    for (Vector2& corner : corners) corner = MultiplyPoint(toWorld, {corner, 0});
    return PolygonContains(corners, worldPoint);
}

}  // namespace vokri::engine
