/*
 * Finds where two endless lines cross, each given by two points. GetCrossPoint turns away equal
 * points, which give no direction, and Crossing solves the rest.
 */
#include "core/util/CrossUtil.h"

#include <optional>

namespace vokri::CrossUtil {
namespace {

struct Line {
    Line(Vector2 from, Vector2 to)
        : point(from), vertical(from.x == to.x), slope(engine::DivideOrZero(to.y - from.y, to.x - from.x)) {}

    float Intercept() const { return point.y - point.x * slope; }
    Vector2 At(float x) const { return {x, point.y + (x - point.x) * slope}; }

    Vector2 point;
    bool vertical;
    float slope;  ///< 0 for a vertical line.
};

std::optional<Vector2> Crossing(const Line& a, const Line& b) {
    // With just one vertical line, its x is known and the other line gives the y.
    if (a.vertical != b.vertical) return a.vertical ? b.At(a.point.x) : a.At(b.point.x);
    // Two vertical lines both have slope 0, so they end here as parallel too.
    if (a.slope == b.slope) return std::nullopt;
    // The formula below divides by `a.slope`, so a horizontal `a` is solved through `b`.
    if (a.slope == 0) return Vector2((a.point.y - b.Intercept()) / b.slope, a.point.y);

    // For y = x and y = 2 - x this is (0 - 2) / (-1 - 1) = 1, and x follows as 1.
    const float y = (a.Intercept() * b.slope - a.slope * b.Intercept()) / (b.slope - a.slope);
    return Vector2((y - a.Intercept()) / a.slope, y);
}

}  // namespace

Vector2 GetCrossPoint(Vector2 vecPoint1, Vector2 vecPoint2, Vector2 vecPoint3, Vector2 vecPoint4, bool& bIsCross) {
    std::optional<Vector2> crossing;
    if (vecPoint1 != vecPoint2 && vecPoint3 != vecPoint4)
        crossing = Crossing({vecPoint1, vecPoint2}, {vecPoint3, vecPoint4});
    bIsCross = crossing.has_value();
    return crossing.value_or(Vector2(0));
}

}  // namespace vokri::CrossUtil
