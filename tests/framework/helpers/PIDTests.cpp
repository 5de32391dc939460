/*
 * Checks a PID controller and its three-component form against steps worked out by hand. Each
 * update adds error times time step to the integral before using it, and takes the derivative from
 * the previous error, so a result depends on all earlier calls.
 */
#include "framework/helpers/PID.h"

#include <gtest/gtest.h>

namespace {

using Orvane::Helpers::PID;
using Orvane::Helpers::VectorPID;

TEST(PID, FirstStepDifferentiatesAgainstZero) {
    PID pid(1, 1, 1);
    EXPECT_EQ(pid.LastResult(), 0.0f);
    // 1·1 + 1·(1·0.5) + 1·((1 − 0) / 0.5)
    EXPECT_EQ(pid.Update(1, 0.5f), 3.5f);
    EXPECT_EQ(pid.LastResult(), 3.5f);
    // integral 0.5 + 0.5 = 1, derivative 0: 1 + 1 + 0
    EXPECT_EQ(pid.Update(1, 0.5f), 2.0f);
}

TEST(PID, SetFactorsKeepsTheIntegralAndLastError) {
    PID pid(1, 1, 1);
    pid.Update(2, 1);    // integral 2, last error 2
    pid.SetFactors(0, 10, 3);
    // 0·2 + 10·(2 + 2·1) + 3·((2 − 2) / 1)
    EXPECT_EQ(pid.Update(2, 1), 40.0f);
    EXPECT_EQ(pid.pFactor, 0.0f);
    EXPECT_EQ(pid.iFactor, 10.0f);
}

TEST(VectorPID, StepsEachComponentLikeTheScalarController) {
    VectorPID vpid(0.5f, 2, 0.25f);
    PID px(0.5f, 2, 0.25f), py(0.5f, 2, 0.25f), pz(0.5f, 2, 0.25f);
    // The errors change from step to step, so the integral and last error carried over have to
    // agree on each axis too.
    const engine::Vector3 errors[] = {{1, -2, 0.5f}, {0.5f, -1, 3}, {0, 0, -4}};
    for (const auto& e : errors) {
        engine::Vector3 r = vpid.Update(e, 0.02f);
        EXPECT_EQ(r.x, px.Update(e.x, 0.02f));
        EXPECT_EQ(r.y, py.Update(e.y, 0.02f));
        EXPECT_EQ(r.z, pz.Update(e.z, 0.02f));
        EXPECT_EQ(vpid.LastResult(), r);
    }
}

} // namespace
