#include "platform/base/Polygon.h"

namespace vokri::engine {

// Counts the edges that a ray from the point towards +x crosses. An edge holds its lower end but not its upper one, so
// a corner that the ray passes through counts once.
bool PolygonContains(std::span<const Vector2> corners, Vector2 point) {
    bool inside = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 from = corners[i], to = corners[(i + 1) % corners.size()];
        if ((from.y > point.y) == (to.y > point.y)) continue;
        if (from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y) > point.x) inside = !inside;
    }
    return inside;
}

}  // namespace vokri::engine
