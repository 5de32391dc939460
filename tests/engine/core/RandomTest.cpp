/*
 * Checks the random stream shared by Random's static calls: seeding it through InitState fixes the
 * draws that follow, and each kind of draw keeps to its bounds. Both tests seed before they draw,
 * so a run can be repeated exactly.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;

TEST(Random, ASeedRepeatsItsStreamExactly) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(-3.0f, 7.0f));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);
}

TEST(Random, RangesAndShapesStayInsideTheirBounds) {
    Random::InitState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3) << "the int range leaves out its max";
        // Bounds alone would also hold for a generator stuck at 0, so both ends, -2 and 2, must
        // turn up at least once in the 20000 draws.
        sawMin = sawMin || n == -2;
        sawMaxMinusOne = sawMaxMinusOne || n == 2;
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::rotationUniform()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty int range gives its min";
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}
