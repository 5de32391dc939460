/*
 * Checks free functions on two- and three-component vectors: replacing and rearranging components,
 * clamping, interpolation, and small geometric queries such as projections and the nearest point.
 * The functions return new values and leave their arguments alone, so most checks are one call
 * against a literal result. The inputs are chosen so that the results come out exactly; the
 * interesting ones are the edge cases, such as crossed bounds, zero vectors, ties and right
 * angles.
 */
#include "framework/helpers/VectorTools.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(VectorTools, ComponentSettersAndSwizzles) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(VectorTools::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorTools::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorTools::SetZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorTools::SetXY(v, 7, 8), Vector3(7, 8, 3));
    EXPECT_EQ(VectorTools::SetXZ(v, 7, 8), Vector3(7, 2, 8));
    EXPECT_EQ(VectorTools::SetYZ(v, 7, 8), Vector3(1, 7, 8));
    EXPECT_EQ(VectorTools::xy(v), Vector2(1, 2));
    EXPECT_EQ(VectorTools::xz(v), Vector2(1, 3));
    EXPECT_EQ(VectorTools::yz(v), Vector2(2, 3));
    const Vector2 w(4, 5);
    EXPECT_EQ(VectorTools::SetX(w, 0), Vector2(0, 5));
    EXPECT_EQ(VectorTools::SetY(w, 0), Vector2(4, 0));
    EXPECT_EQ(VectorTools::SetXY(w, 6, 7), Vector2(6, 7));
    // An underscore in the name marks the component that is filled with zero, and the letters
    // place x and y in the others: x_y turns (4, 5) into (4, 0, 5).
    EXPECT_EQ(VectorTools::x_y(w), Vector3(4, 0, 5));
    EXPECT_EQ(VectorTools::_xy(w), Vector3(0, 4, 5));
    EXPECT_EQ(VectorTools::xy_(w), Vector3(4, 5, 0));
}

TEST(VectorTools, ClampsTestTheLowBoundFirst) {
    struct Case {
        float value, a, b, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
        // a above b: below a gives a; otherwise above b gives b.
        {3, 5, 1, 5}, {6, 5, 1, 1},
    };
    // The fixed components 1 and 2 must come back untouched. With crossed bounds, a = 5 and b = 1,
    // the value 3 is below a and gives 5, while 6 passes that test and is cut to 1.
    for (const Case& c : cases) {
        EXPECT_EQ(VectorTools::ClampX({c.value, 1, 2}, c.a, c.b), Vector3(c.expected, 1, 2)) << c.value;
        EXPECT_EQ(VectorTools::ClampY({1, c.value, 2}, c.a, c.b), Vector3(1, c.expected, 2)) << c.value;
        EXPECT_EQ(VectorTools::ClampZ({1, 2, c.value}, c.a, c.b), Vector3(1, 2, c.expected)) << c.value;
    }
}

TEST(VectorTools, LerpToClampsItsFraction) {
    const Vector3 to(10, 0, 0);
    // Fractions outside 0 to 1 are clamped, so 1.5 stops at the target and -1 stays at the start
    // instead of running past them.
    EXPECT_EQ(VectorTools::LerpTo(Vector3(0), to, 1.5f), to);
    EXPECT_EQ(VectorTools::LerpTo(Vector3(0), to, -1), Vector3(0));
    EXPECT_EQ(VectorTools::LerpTo(Vector3(0), to, 0.25f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(VectorTools::LerpTo(Vector2(0), Vector2(0, 4), 2), Vector2(0, 4));
    EXPECT_EQ(VectorTools::LerpTo(Vector2(0), Vector2(0, 4), 0.5f), Vector2(0, 2));
}

TEST(VectorTools, LeftNormalPointsLeftAndWarnsOnZero) {
    engine::LogCapture log;
    // The results match the cross product of direction and up, scaled to length 1: (0, 0, 1) with
    // up (0, 1, 0) gives (-1, 0, 0), and a direction five times as long gives the same.
    EXPECT_EQ(VectorTools::LeftNormal({0, 0, 1}), Vector3(-1, 0, 0));
    EXPECT_EQ(VectorTools::LeftNormal({0, 0, 5}), Vector3(-1, 0, 0));
    EXPECT_EQ(VectorTools::LeftNormal({1, 0, 0}), Vector3(0, 0, 1));
    // Turning the up vector over swaps left and right.
    EXPECT_EQ(VectorTools::LeftNormal({0, 0, 1}, {0, -1, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // A zero direction has no left side; the call returns zero and logs a warning rather than
    // dividing by a zero length.
    EXPECT_EQ(VectorTools::LeftNormal(Vector3(0)), Vector3(0));
    EXPECT_TRUE(log.Contains("LeftNormal called for zero vector", engine::LogLevel::Warning));
}

TEST(VectorTools, ProjectionsOnAxesAndLines) {
    // The axis is normalised first, so its length of 2 drops out: the dot product with (0, 0, 1)
    // is 5. Used as given it would be 10, times the axis again, which makes the 20 below.
    EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 0, 2}, {3, 4, 5}), Vector3(0, 0, 5));
    // Taken as given when said to be normalised: a longer axis scales the result.
    EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 0, 2}, {3, 4, 5}, true), Vector3(0, 0, 20));
    EXPECT_EQ(VectorTools::NearestPointOnAxis(Vector3(0), {3, 4, 5}), Vector3(0));
    // The projection works on the offset from the line's point: (5, 3, 1) - (0, 1, 1) = (5, 2, 0),
    // which leaves (5, 0, 0) along x, and adding the point back gives (5, 1, 1).
    EXPECT_EQ(VectorTools::NearestPointOnLine({1, 0, 0}, {5, 3, 1}, {0, 1, 1}), Vector3(5, 1, 1));
}

TEST(VectorTools, ClosestPointKeepsTheEarlierOnTies) {
    // The second and third points are both at distance 2, and the earlier one wins. An empty list
    // gives the zero vector, not the query point.
    EXPECT_EQ(VectorTools::GetClosestPoint({0, 0, 0}, {{3, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {5, 5, 5}}), Vector3(-2, 0, 0));
    EXPECT_EQ(VectorTools::GetClosestPoint({1, 1, 1}, {}), Vector3(0));
}

TEST(VectorTools, ForwardHemisphereIsStrict) {
    EXPECT_TRUE(VectorTools::IsInForwardHemisphere({0, 0, 1}, {0, 5, 0.01f}));
    // At a right angle the dot product is 0, which doesn't count as forward; the 0.01 above does.
    EXPECT_FALSE(VectorTools::IsInForwardHemisphere({0, 0, 1}, {3, 5, 0}));
    EXPECT_FALSE(VectorTools::IsInForwardHemisphere({0, 0, 1}, {0, 0, -1}));
}

} // namespace
