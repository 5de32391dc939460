/*
 * Checks the spring wrappers, which hold value, velocity, target and spring settings between
 * frames, against the free function Maths::NumericSpring that computes a single step. Each
 * expected pair comes from calling that function with the state the wrapper should hold, so an
 * exact match shows that the right fields were passed on and both results stored.
 */
#include "framework/helpers/Springy.h"

#include "framework/helpers/Maths.h"

#include <gtest/gtest.h>

namespace {

using Orvane::Helpers::SpringyFloat;
using Orvane::Helpers::SpringyVector3;

TEST(SpringyFloat, StartsAtRestOnItsOwnTargetAndFollowsANewOne) {
    SpringyFloat s(2.0f, 0.0f, 1.0f, 10.0f);
    // Update returns the spring itself, so steps chain; at rest on its target the spring must not
    // drift at all.
    s.Update(0.02f).Update(0.02f);
    EXPECT_EQ(s.Value(), 2.0f);
    EXPECT_EQ(s.Velocity(), 0.0f);

    s.SetTarget(5.0f);
    EXPECT_EQ(s.Value(), 2.0f) << "SetTarget alone moves nothing";
    auto [x, v] = Maths::NumericSpring(2.0f, 0.0f, 5.0f, 1.0f, 10.0f, 0.02f);
    s.Update(0.02f);
    EXPECT_EQ(s.Value(), x);
    EXPECT_EQ(s.Velocity(), v);
}

TEST(SpringyFloat, SettersChangeOnlyTheirField) {
    SpringyFloat s(1.0f, 0.0f, 0.5f, 4.0f);
    s.Value(3.0f);
    EXPECT_EQ(s.Velocity(), 0.0f);
    s.Velocity(-2.0f);
    EXPECT_EQ(s.Value(), 3.0f);
    // After these setters the step must start from value 3 and velocity -2, with damping ratio 1
    // and angular frequency 6.
    s.DampingRatio(1.0f);
    s.AngularFrequency(6.0f);
    // The target is still the initial value 1.
    auto [x, v] = Maths::NumericSpring(3.0f, -2.0f, 1.0f, 1.0f, 6.0f, 0.1f);
    s.Update(0.1f);
    EXPECT_EQ(s.Value(), x);
    EXPECT_EQ(s.Velocity(), v);
}

TEST(SpringyVector3, AbsentVectorsAreZeroAndStepsMatchTheVectorSpring) {
    SpringyVector3 s(std::nullopt, std::nullopt, 1.0f, 10.0f);
    EXPECT_EQ(s.Value(), engine::Vector3(0));
    EXPECT_EQ(s.Velocity(), engine::Vector3(0));
    // With no vectors given the target is zero too, so even a long step leaves the spring at rest.
    s.Update(0.5f);
    EXPECT_EQ(s.Value(), engine::Vector3(0));

    const engine::Vector3 target(1, -2, 3);
    auto [x, v] = Maths::NumericSpring(engine::Vector3(0), engine::Vector3(0), target, 1.0f, 10.0f, 0.02f);
    s.SetTarget(target).Update(0.02f);
    EXPECT_EQ(s.Value(), x);
    EXPECT_EQ(s.Velocity(), v);

    // The initial value doubles as the target: x leaves 4 through its velocity alone, while y has
    // neither velocity nor distance to cover and stays exactly 4.
    SpringyVector3 moving(engine::Vector3(4, 4, 4), engine::Vector3(1, 0, 0), 1.0f, 10.0f);
    moving.Update(0.02f);
    EXPECT_GT(moving.Value().x, 4.0f) << "pulled on by its initial velocity";
    EXPECT_EQ(moving.Value().y, 4.0f);
}

} // namespace
