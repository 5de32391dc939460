/*
 * Checks how a component that records its object's placements each frame turns those records into
 * a smoothed position and rotation. The fixture places one object and steps the engine, so samples
 * arrive through the component's own Start and Update; some tests then overwrite the public
 * histories to get exact inputs. The newest sample sits at the back of each history. Position is a
 * plain mean, while a rotation mean comes back negated, so the rotation tests compare components
 * or the absolute dot product.
 */
#include "framework/helpers/SmoothedTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quaternion;
using engine::Vector3;
using Orvane::Helpers::SmoothedTransform;

class SmoothedTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        obj = &ctx.scene().CreateObject("Follower");
        smoothed = &obj->AddComponent<SmoothedTransform>();
    }
    // One frame at the given placement: the frame loop runs Start first, then every Update.
    void FrameAt(const Vector3& p, const Quaternion& q = Quaternion(1, 0, 0, 0)) {
        obj->transform().SetPositionAndRotation(p, q);
        ctx.Step();
    }
    testing_support::TestContext ctx;
    engine::GameObject* obj;
    SmoothedTransform* smoothed;
};

TEST_F(SmoothedTransformTest, SingleSampleBeforeTheFirstFrameIsReturnedAsItIs) {
    const Quaternion start = engine::EulerDegrees({10, 20, 30});
    obj->transform().SetPositionAndRotation({1, 2, 3}, start);
    // Start is called by hand, without a frame, so each history holds exactly one sample.
    smoothed->Start();
    EXPECT_EQ(smoothed->GetSmoothedPosition(10), Vector3(1, 2, 3));
    // The rotation read back may differ from the input by rounding, so the exact comparisons below
    // use the held value and the input is checked with a tolerance.
    const Quaternion held = obj->transform().rotation();
    EXPECT_NEAR(glm::dot(held, start), 1.0f, 1e-6f);
    EXPECT_EQ(smoothed->GetSmoothedRotation(10), held) << "not negated";
    EXPECT_EQ(smoothed->GetSmoothedRotation(0), held) << "whatever steps is";
}

TEST_F(SmoothedTransformTest, PositionIsTheMeanOfTheNewestSamples) {
    FrameAt({0, 0, 0});  // Start takes x = 0, then Update appends it again
    // Worked means: the newest three give (1 + 2 + 3) / 3 = 2; a request for 100 falls back to the
    // four held, 6 / 4 = 1.5; zero steps divides nothing by zero and gives NaN.
    smoothed->posHistory = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
    EXPECT_EQ(smoothed->GetSmoothedPosition(3), Vector3(2, 0, 0));
    EXPECT_EQ(smoothed->GetSmoothedPosition(100), Vector3(1.5f, 0, 0));
    const Vector3 none = smoothed->GetSmoothedPosition(0);
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST_F(SmoothedTransformTest, StandingStillGivesItsPlaceForAnyStepsAndHistoriesStayBounded) {
    // Thirty frames supply 31 samples, since the first frame adds two, yet 30 remain: the oldest
    // one is dropped.
    for (int i = 0; i < 30; ++i) FrameAt({4, 5, 6});
    for (int steps = 1; steps <= 30; ++steps) EXPECT_EQ(smoothed->GetSmoothedPosition(steps), Vector3(4, 5, 6)) << steps;
    EXPECT_EQ(smoothed->posHistory.size(), 30u);

    // The lengths are read again on each Update, so one frame is enough to cut 30 entries down to
    // 5, and a length of 0 leaves the list empty.
    smoothed->positionHistoryLength = 5;
    smoothed->quaternionHistoryLength = 0;
    for (int i = 0; i < 3; ++i) {
        FrameAt({static_cast<float>(i), 0, 0});
        EXPECT_EQ(smoothed->posHistory.size(), 5u);
        EXPECT_TRUE(smoothed->quatHistory.empty());
    }
    EXPECT_EQ(smoothed->posHistory.back(), Vector3(2, 0, 0));
    EXPECT_EQ(smoothed->GetSmoothedRotation(5), Quaternion(1, 0, 0, 0)) << "nothing held: identity";
}

TEST_F(SmoothedTransformTest, RotationMeanComesBackWithEveryComponentNegated) {
    const Quaternion a = engine::AngleAxis(90, {0, 1, 0});
    FrameAt({0, 0, 0}, a);  // two samples of a
    const Quaternion held = smoothed->quatHistory.back();
    const Quaternion newest = smoothed->GetSmoothedRotation(1);
    // The negated result is also divided by the squared length of the quaternion, which is near 1
    // for a rotation, so the exact checks need this factor.
    const float s = 1.0f / (held.x * held.x + held.y * held.y + held.z * held.z + held.w * held.w);
    EXPECT_EQ(newest.x, -held.x * s);
    EXPECT_EQ(newest.y, -held.y * s);
    EXPECT_EQ(newest.z, -held.z * s);
    EXPECT_EQ(newest.w, -held.w * s);
    EXPECT_NEAR(newest.y, -a.y, 1e-6f);
    // Zero steps gives identity here, unlike the position, which gives NaN.
    EXPECT_EQ(smoothed->GetSmoothedRotation(0), Quaternion(1, 0, 0, 0));

    // Samples stored on opposite sides of the sphere still average to the same rotation.
    const Quaternion b = engine::AngleAxis(70, {0, 1, 0});
    // The 70 degree sample is stored negated, the 110 degree one as it is. Added without matching
    // signs they would nearly cancel; matched to the newest, they average to 90 degrees, which is
    // a.
    smoothed->quatHistory = {Quaternion(-b.w, -b.x, -b.y, -b.z), engine::AngleAxis(110, {0, 1, 0})};
    const Quaternion mean = glm::normalize(smoothed->GetSmoothedRotation(2));
    // A quaternion and its negation are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(mean, a)), 1.0f, 1e-5f);
    EXPECT_LT(glm::dot(mean, engine::AngleAxis(110, {0, 1, 0})), 0.0f) << "on the negated newest side";
}

} // namespace
