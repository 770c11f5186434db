/*
 * Pins the engine's vector, rotation, matrix, scalar, curve, colour and noise functions to worked
 * values, so that a change of handedness, rotation order or rounding fails here. The cases share
 * no state. Where there is no single value to compare with, as with angles read back from a
 * rotation or with noise, a case checks a property over a sweep of inputs instead.
 */
#include "platform/base/Math.h"

#include <cmath>

#include "platform/base/Curve.h"
#include "platform/base/Noise.h"
#include "tests/support/Matchers.h"

namespace vokri::test {
namespace {

using namespace engine;

TEST(Rotations, AreLeftHandedAndApplyZThenXThenY) {
    EXPECT_THAT(Euler({0, 90, 0}) * kForward, Near(kRight));
    EXPECT_THAT(Euler({90, 0, 0}) * kForward, Near(-kUp));
    EXPECT_THAT(Euler({0, 0, 90}) * kRight, Near(kUp));
    // z takes +x to +y, x takes that to +z, and y takes that back to +x. No other order does.
    EXPECT_THAT(Euler({90, 90, 90}) * kRight, Near(kRight));
    // z takes +y to -x, x leaves that axis alone, and y takes -x to +z.
    EXPECT_THAT(Euler({90, 90, 90}) * kUp, Near(kForward));
}

TEST(Rotations, ReadBackAsTheSameTurnWithinOneCircle) {
    // A pitch of 120 comes back as 60 with yaw and roll turned by 180. At a pitch of 90 yaw and
    // roll turn about the same axis, so roll reads as 0 and yaw takes it up: 50 - 20 = 30 looking
    // down, 50 + 20 = 70 looking up.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -90, 370}, {350, 270, 10}}, {{120, 0, 0}, {60, 180, 180}},
        {{0, 360, 0}, {0, 0, 0}},     {{90, 50, 20}, {90, 30, 0}},       {{-90, 50, 20}, {270, 70, 0}},
    };
    for (const auto& [given, expected] : cases) EXPECT_THAT(EulerAnglesOf(Euler(given)), Near(expected));

    for (float x = -180; x <= 180; x += 15)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 60) {
                const Vector3 angles = EulerAnglesOf(Euler({x, y, z}));
                // Compares the turns and not the angles, since several triples of angles name the
                // same turn.
                EXPECT_TRUE(Approximately(Euler(angles), Euler({x, y, z}))) << x << " " << y << " " << z;
                for (int i = 0; i < 3; ++i) EXPECT_TRUE(angles[i] >= 0 && angles[i] < 360);
            }
}

TEST(Rotations, LookAlongAnyDirectionIncludingTheUpAxis) {
    for (const Vector3& direction : {Vector3(1, 2, -3), kUp, -kUp, -kForward}) {
        EXPECT_THAT(LookRotation(direction) * kForward, Near(Normalized(direction)));
        // An up vector along the direction itself leaves the roll open, but the forward axis still
        // has to come out right.
        EXPECT_THAT(LookRotation(direction, direction) * kForward, Near(Normalized(direction)));
    }
    EXPECT_THAT(LookRotation(kRight) * kUp, Near(kUp));
    EXPECT_EQ(LookRotation({0, 0, 0}), Quaternion());
}

TEST(Rotations, SlerpTakesTheShortArcAndStopsAtItsEnds) {
    // From 350 to 30 the short way is 40 degrees through 0, so half of it ends at 10; the long way
    // would give 190.
    EXPECT_THAT(EulerAnglesOf(Slerp(Euler({0, 350, 0}), Euler({0, 30, 0}), 0.5f)), Near(Vector3(0, 10, 0)));
    EXPECT_THAT(EulerAnglesOf(Slerp(Euler({0, 350, 0}), Euler({0, 30, 0}), 7)), Near(Vector3(0, 30, 0)));
}

TEST(Matrices, ScaleThenRotateThenTranslateAndInvert) {
    const Matrix4 matrix = Trs({1, 2, 3}, Euler({0, 90, 0}), {1, 1, 2});
    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 2, 3); a vector skips
    // the move.
    EXPECT_THAT(MultiplyPoint(matrix, kForward), Near(Vector3(3, 2, 3)));
    EXPECT_THAT(MultiplyVector(matrix, kForward), Near(Vector3(2, 0, 0)));
    EXPECT_THAT(MultiplyPoint(Inverse(matrix), {3, 2, 3}), Near(kForward));
    EXPECT_EQ(Inverse(Trs({}, {}, {1, 0, 1})), Matrix4(0));
}

TEST(Scalars, ConversionsSaturateAndDegenerateInputStaysFinite) {
    EXPECT_EQ(ToInt(1e20f), INT32_MAX);
    EXPECT_EQ(ToInt(-kInfinity), INT32_MIN);
    EXPECT_EQ(ToInt(std::nanf("")), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(Repeat(-1, 3), 2);
    EXPECT_EQ(Repeat(5, 0), 0);
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vector3(0));
}

TEST(SmoothDamping, ArrivesWithoutOvershootAndSurvivesZeroTimes) {
    float velocity = 0;
    EXPECT_NEAR(SmoothDamp(0, 10, velocity, 0.5f, 0.1f), 0.6156f, 1e-4f);
    velocity = 500;
    // At a speed of 500 this step would run far past 10, so it has to stop there and drop the
    // speed.
    EXPECT_EQ(SmoothDamp(9, 10, velocity, 0.5f, 0.1f), 10);
    EXPECT_EQ(velocity, 0);
    EXPECT_EQ(SmoothDamp(3, 10, velocity, 0.5f, 0), 3);
    EXPECT_NEAR(SmoothDamp(3, 10, velocity, 0, 0.02f), 10, 1e-3f);

    Vector3 position;
    Vector3 speed;
    for (int i = 0; i < 100; ++i) position = SmoothDamp(position, {0, 0, 100}, speed, 0.1f, 0.01f, 2);
    EXPECT_THAT(position.z, testing::AllOf(testing::Gt(1), testing::Le(2))) << "one second at a top speed of 2";
}

TEST(Curves, FollowTheirTangentsAndHoldTheirEnds) {
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    const Curve ease{{{0, 0}, {2, 1}}};
    // A quarter of the way between two flat tangents: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.15625f);
    EXPECT_EQ(ease.Evaluate(-1), 0);
    EXPECT_EQ(ease.Evaluate(9), 1);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Colors, ParseHtmlFormsOnly) {
    EXPECT_EQ(ToColor32(*ParseColor("#F80")), (Color32{255, 136, 0, 255}));
    EXPECT_EQ(ToColor32(*ParseColor("#ff000080")), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(ParseColor("Cyan"), (Color{0, 1, 1, 1}));
    for (const char* bad : {"", "#", "#12", "#12345", "#12345G", "ff0000", "  "}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

TEST(Noise, IsSmoothAndVariesAlongBothAxesOnEitherSideOfZero) {
    for (const Vector2& axis : {Vector2(1, 0), Vector2(0, 1)}) {
        float low = 1, high = 0;
        for (float t = -20; t < 20; t += 0.01f) {
            const float value = PerlinNoise(t * axis.x, t * axis.y);
            ASSERT_NEAR(value, PerlinNoise((t + 0.01f) * axis.x, (t + 0.01f) * axis.y), 0.03f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        // Noise that is flat along one axis would pass the smoothness check above, but not these
        // bounds.
        EXPECT_TRUE(low >= 0 && low < 0.35f && high > 0.65f && high <= 1) << low << " to " << high;
    }
}

}  // namespace
}  // namespace vokri::test
