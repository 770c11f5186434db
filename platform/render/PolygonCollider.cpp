#include "platform/render/PolygonCollider.h"

#include "platform/scene/Transform.h"

namespace vokri::engine {

void PolygonCollider::Describe(Type<PolygonCollider>& type) {
    type.Base<Component>().Field("points", &PolygonCollider::points);
}

// Counts the edges that a ray from the point towards +x crosses.
bool PolygonCollider::Contains(Vector2 worldPoint) const {
    if (points.empty()) return false;
    const Matrix4 toWorld = GetTransform()->LocalToWorld();
    const auto relative = [&](Vector2 corner) { return Vector2(MultiplyPoint(toWorld, {corner, 0})) - worldPoint; };

    bool inside = false;
    Vector2 from = relative(points.back());
    for (const Vector2& corner : points) {
        const Vector2 to = relative(corner);
        if ((from.y > 0) != (to.y > 0) && Lerp(from.x, to.x, from.y / (from.y - to.y)) > 0) inside = !inside;
        from = to;
    }
    return inside;
}

}  // namespace vokri::engine
