/*
 * Does vector arithmetic for callers that hold loose floats: the inputs become a Vector3, and
 * Spread writes the result to the output references.
 */
#include "core/util/Vector3Ex.h"

namespace vokri::Vector3Ex {

using namespace engine;

Vector3 AxisToVector3(float _x, float _y, float _z, bool bNormalized) {
    const Vector3 vector(_x, _y, _z);
    return bNormalized ? Normalized(vector) : vector;
}

void Spread(Vector3 vector, float& x, float& y, float& z) {
    x = vector.x;
    y = vector.y;
    z = vector.z;
}

const std::array<float, 3>& AxisNormalized(float _x, float _y, float _z, float& x, float& y, float& z) {
    static std::array<float, 3> posArray;
    Spread(AxisToVector3(_x, _y, _z, true), x, y, z);
    // Filled from the outputs, so the array and the references agree.
    return posArray = {x, y, z};
}

void AxisRotate(float angle, float _x, float _y, float _z, float& x, float& y, float& z) {
    // A rotation about the up axis leaves the height and the length unchanged.
    Spread(AngleAxis(angle, kUp) * Vector3(_x, _y, _z), x, y, z);
}

}  // namespace vokri::Vector3Ex
