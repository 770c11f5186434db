/*
 * Lets tests compare geometry and colors within a tolerance, and makes GoogleTest print them as
 * readable numbers when an expectation fails.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace glm {
// GoogleTest finds `PrintTo` by argument-dependent lookup, so each overload must stand in the
// namespace of the type it prints.
void PrintTo(const vec2& value, std::ostream* out);
void PrintTo(const vec3& value, std::ostream* out);
void PrintTo(const vec4& value, std::ostream* out);
}  // namespace glm

namespace vokri::engine {
void PrintTo(const Color& value, std::ostream* out);
void PrintTo(const Rect& value, std::ostream* out);
}  // namespace vokri::engine

namespace vokri::test {

// Every component lies within `tolerance` of the expected one.
testing::Matcher<Vector2> Near(Vector2 expected, float tolerance = 1e-3f);
testing::Matcher<Vector3> Near(Vector3 expected, float tolerance = 1e-3f);
testing::Matcher<Vector4> Near(Vector4 expected, float tolerance = 1e-3f);
testing::Matcher<Color> Near(Color expected, float tolerance = 1e-3f);
testing::Matcher<Rect> Near(Rect expected, float tolerance = 1e-3f);

}  // namespace vokri::test
