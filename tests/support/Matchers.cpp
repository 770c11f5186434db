/*
 * Compares and prints vectors, colors and rectangles through one common form. `NumbersOf` turns
 * each type into four floats and a count, so `NearMatcher` and `Print` need no code per type.
 * `Near` wraps the expected value in a matcher, and the `PrintTo` overloads show actual values in
 * the same notation.
 */
#include "tests/support/Matchers.h"

#include <cmath>
#include <ostream>

namespace {

using namespace vokri;

// Every value as four numbers, of which the first `count` matter.
struct Numbers {
    Vector4 values;
    int count;
};

// Pads with zeros: (3, 4) becomes (3, 4, 0, 0) with a count of 2, so the padding is neither
// compared nor printed.
Numbers NumbersOf(Vector2 v) {
    return {{v, 0, 0}, 2};
}
Numbers NumbersOf(Vector3 v) {
    return {{v, 0}, 3};
}
Numbers NumbersOf(Vector4 v) {
    return {v, 4};
}
Numbers NumbersOf(Color c) {
    return {{c.r, c.g, c.b, c.a}, 4};
}
Numbers NumbersOf(Rect r) {
    return {{r.x, r.y, r.width, r.height}, 4};
}

// Writes (3, 4, 0, 0) with a count of 2 as "(3, 4)".
void Print(Numbers numbers, std::ostream* out) {
    for (int i = 0; i < numbers.count; ++i) *out << (i == 0 ? "(" : ", ") << numbers.values[i];
    *out << ")";
}

struct NearMatcher {
    using is_gtest_matcher = void;

    // The type of `actual` picks the `NumbersOf` overload.
    template <class T>
    bool MatchAndExplain(const T& actual, std::ostream*) const {
        const Vector4 error = NumbersOf(actual).values - expected.values;
        // The negated comparison makes NaN fail, which `error > tolerance` would let through. With
        // a tolerance of 0.001, an error of 0.0005 passes and 0.002 fails.
        for (int i = 0; i < expected.count; ++i)
            if (!(std::abs(error[i]) <= tolerance)) return false;
        return true;
    }
    void DescribeTo(std::ostream* out) const { Print(expected, &(*out << "is near ")); }
    void DescribeNegationTo(std::ostream* out) const { Print(expected, &(*out << "is not near ")); }

    Numbers expected;
    float tolerance;
};

}  // namespace

void glm::PrintTo(const vec2& value, std::ostream* out) {
    Print(NumbersOf(value), out);
}
void glm::PrintTo(const vec3& value, std::ostream* out) {
    Print(NumbersOf(value), out);
}
void glm::PrintTo(const vec4& value, std::ostream* out) {
    Print(NumbersOf(value), out);
}
void vokri::engine::PrintTo(const Color& value, std::ostream* out) {
    Print(NumbersOf(value), out);
}
void vokri::engine::PrintTo(const Rect& value, std::ostream* out) {
    Print(NumbersOf(value), out);
}

namespace vokri::test {

testing::Matcher<Vector2> Near(Vector2 expected, float tolerance) {
    return NearMatcher{NumbersOf(expected), tolerance};
}
testing::Matcher<Vector3> Near(Vector3 expected, float tolerance) {
    return NearMatcher{NumbersOf(expected), tolerance};
}
testing::Matcher<Vector4> Near(Vector4 expected, float tolerance) {
    return NearMatcher{NumbersOf(expected), tolerance};
}
testing::Matcher<Color> Near(Color expected, float tolerance) {
    return NearMatcher{NumbersOf(expected), tolerance};
}
testing::Matcher<Rect> Near(Rect expected, float tolerance) {
    return NearMatcher{NumbersOf(expected), tolerance};
}

}  // namespace vokri::test
