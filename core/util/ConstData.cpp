/*
 * Holds the shared scratch values; V3 and V2 overwrite theirs on each call and return a copy of
 * it.
 */
#include "core/util/ConstData.h"

namespace vokri::ConstData {

Vector3 V3_TEMP;
Vector2 V2_TEMP;
std::string SB_TEMP = [] {
    std::string builder;
    builder.reserve(20);
    return builder;
}();

Vector3 V3(float x, float y, float z) {
    return V3_TEMP = {x, y, z};
}

Vector2 V2(float x, float y) {
    return V2_TEMP = {x, y};
}

}  // namespace vokri::ConstData
