// Ear clipping: the worked outlines give their exact index lists, and every outline ends.
#include "experimental/polygon/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using engine::Vector2;
using Orvane::Helpers::Triangulator;

namespace {

// Every three entries in the index list form one triangle, and each entry is a position in the
// outline.
struct Worked {
    std::string name;
    std::vector<Vector2> outline;
    std::vector<int> indices;
};

// Twice the signed area of a triangle: below 0 for clockwise (x right, y up).
float Turn(const Vector2& a, const Vector2& b, const Vector2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

} // namespace

TEST(Triangulator, TheWorkedOutlinesGiveTheirIndexListsOfClockwiseTriangles) {
    // Both squares give clockwise triangles, so the result does not depend on the direction of the
    // outline. An outline of n corners gives n - 2 triangles: the five-cornered one gives three,
    // and each of them uses the reflex corner, index 3.
    const Worked table[] = {
        {"square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        {"reflex corner at (1,1)", {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, {3, 1, 0, 0, 4, 3, 3, 2, 1}},
    };
    for (const Worked& w : table) {
        std::vector<int> got = Triangulator::Triangulate(w.outline);
        EXPECT_EQ(got, w.indices) << w.name;
        for (std::size_t t = 0; t + 2 < got.size(); t += 3)
            EXPECT_LT(Turn(w.outline[got[t]], w.outline[got[t + 1]], w.outline[got[t + 2]]), 0) << w.name << " triangle " << t / 3;
    }
}

TEST(Triangulator, EveryOutlineEndsWithWhatItFoundAndValidIndices) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limit is an upper bound, not an exact count, because a broken outline may stop early.
    // Five points can give at most 5 - 2 = 3 triangles, while the bow tie is held to 1, although
    // four simple corners would give 2.
    struct Case {
        std::string name;
        std::vector<Vector2> outline;
        std::size_t maxTriangles;
    };
    const Case table[] = {
        {"no point", {}, 0},
        {"one point", {{1, 1}}, 0},
        {"two points", {{0, 0}, {1, 0}}, 0},
        {"three times the same point", {{1, 1}, {1, 1}, {1, 1}}, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0},
        {"square with a repeated corner", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 3},
        {"bow tie (self-intersecting)", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1},
        {"figure of eight", {{0, 0}, {2, 2}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, 3},
        {"a point that is not a number", {{0, 0}, {1, 0}, {nan, 0.5f}, {1, 1}, {0, 1}}, 3},
        {"everything the same but one", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}, 3},
    };
    for (const Case& c : table) {
        std::vector<int> got = Triangulator::Triangulate(c.outline);
        // Stopping early must not leave a partial triangle behind.
        EXPECT_EQ(got.size() % 3, 0u) << c.name;
        EXPECT_LE(got.size() / 3, c.maxTriangles) << c.name;
        // The indices are signed, so both ends of the range are checked. The outline with no point
        // allows no index at all.
        for (int i : got) {
            EXPECT_GE(i, 0) << c.name;
            EXPECT_LT(i, static_cast<int>(c.outline.size())) << c.name;
        }
    }
}

TEST(Triangulator, ASelfIntersectingOutlineStopsAfterTheEarsFoundFirst) {
    // A bow tie: the ring has one ear at the crossing-free corner pair, then nothing cuts.
    std::vector<int> got = Triangulator::Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // Two triangles need six indices. As indices come in threes, fewer than six means one triangle
    // at most.
    EXPECT_LT(got.size(), 6u) << "a simple four-corner outline would give two triangles";
}

TEST(Triangulator, AreaIsSignedByTurningSense) {
    // The unit square has area 1, and listing the same corners the other way round only flips the
    // sign. An empty outline must give 0.
    EXPECT_FLOAT_EQ(Triangulator::Area({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1.0f);
    EXPECT_FLOAT_EQ(Triangulator::Area({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1.0f);
    EXPECT_FLOAT_EQ(Triangulator::Area({}), 0.0f);
}

TEST(Triangulator, PointsOnAnEdgeCountAsInside) {
    const Vector2 a{0, 0}, b{2, 0}, c{0, 2};
    // (1, 0) is the middle of the edge from a to b, (0.5, 0.5) is strictly inside, and (2, 2) lies
    // beyond the slanted edge x + y = 2.
    EXPECT_TRUE(Triangulator::InsideTriangle(a, b, c, {1, 0}));
    EXPECT_TRUE(Triangulator::InsideTriangle(a, b, c, {0.5f, 0.5f}));
    EXPECT_FALSE(Triangulator::InsideTriangle(a, b, c, {2, 2}));
}
