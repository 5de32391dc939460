/*
 * Tests ShakePosition, which jolts a transform through a series of random offsets and brings it
 * back to where it would otherwise be. Most tests collect the offset from a fixed rest point after
 * each frame and check its length, its turn from the previous one, or its axes. The others combine
 * a shake with further movement, repeat it from a seed and pass bad arguments.
 */
#include "engine/tween/Shake.h"

#include "EngineFixture.h"
#include "engine/core/Random.h"

#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

// Shakes of 0.7 s at vibrato 10 take seven steps of 0.1 s; frames of 0.1 s land on each offset.
class ShakeTest : public EngineFixture {
protected:
    // Away from the origin, so a shake that moved around zero would show up, and in whole numbers,
    // so snapped offsets stay whole.
    static constexpr Vector3 REST{1, 2, 3};

    // Runs a shake to its end and returns the offset from rest after every frame.
    std::vector<Vector3> Offsets(Tween shake, Transform& t, int frames = 8) {
        std::vector<Vector3> offsets;
        for (int i = 0; i < frames; ++i) {
            // Eight frames cover 0.8 s, one more than the shake needs. A longer shake needs more
            // frames, or the check below fails.
            Step(1, 0.1f);
            offsets.push_back(t.position() - REST);
        }
        EXPECT_FALSE(shake.IsActive());
        return offsets;
    }
    // Makes a new object on each call, so a test can run several shakes without one disturbing
    // another.
    Transform& Camera() {
        Transform& t = Make("Camera").transform();
        t.SetPosition(REST);
        return t;
    }
};

TEST_F(ShakeTest, FadingShakeShrinksStepByStepAndReturnsToRest) {
    Transform& cam = Camera();
    auto offsets = Offsets(ShakePosition(cam, 0.7f, 5, 10, 90, false, true), cam);
    // The strength falls by a seventh per step: step 1 has 5 * 6/7, about 4.29, and step 6 has 5 *
    // 1/7, about 0.71.
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(glm::length(offsets[i - 1]), 5.0f * static_cast<float>(7 - i) / 7, 1e-3f) << "step " << i;
    EXPECT_LT(glm::length(offsets[6]), 1e-4f);
    EXPECT_LT(glm::length(offsets[7]), 1e-4f);
}

TEST_F(ShakeTest, ShakeWithoutFadeKeepsItsStrengthUntilTheReturn) {
    Transform& cam = Camera();
    auto offsets = Offsets(ShakePosition(cam, 0.7f, 5, 10, 90, false, false), cam);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(glm::length(offsets[i]), 5.0f, 1e-3f) << "step " << i + 1;
    EXPECT_LT(glm::length(offsets[6]), 1e-4f);
}

TEST_F(ShakeTest, RandomnessLimitsTheTurnBetweenOffsets) {
    struct Case {
        float randomness;
        float minAngle; // degrees between one offset and the next, at least
    };
    // Each offset points opposite to the one before, give or take the randomness: 180 - 0 = 180
    // degrees and 180 - 90 = 90. The limits leave 0.1 degree for rounding.
    for (Case c : {Case{0, 179.9f}, Case{90, 89.9f}}) {
        Transform& cam = Camera();
        auto offsets = Offsets(ShakePosition(cam, 0.7f, 5, 10, c.randomness, false, false), cam);
        // Stops before the seventh offset, which is about zero and has no direction to normalize.
        for (int i = 1; i < 6; ++i) {
            float cosine = glm::dot(glm::normalize(offsets[i - 1]), glm::normalize(offsets[i]));
            // Rounding can push the cosine just past 1, where acos gives NaN.
            float angle = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
            EXPECT_GE(angle, c.minAngle) << "randomness " << c.randomness << ", step " << i;
        }
    }
}

TEST_F(ShakeTest, StrengthPerAxisAndSnapping) {
    Transform& flat = Camera();
    for (Vector3 o : Offsets(ShakePosition(flat, 0.7f, Vector3(5, 5, 0)), flat)) EXPECT_EQ(o.z, 0);
    Transform& snapped = Camera();
    for (Vector3 o : Offsets(ShakePosition(snapped, 0.7f, 5, 10, 90, true), snapped)) EXPECT_EQ(o, glm::round(o));
}

TEST_F(ShakeTest, ShakeAddsToOtherMovementAndIsRepeatableWithASeed) {
    // Moves its object one unit along z every frame, as a camera follower would.
    struct Mover : Component {
        void Update() override { transform().Translate(Vector3(0, 0, 1)); }
    };
    std::vector<Vector3> runs[2];
    for (auto& run : runs) {
        // Both runs start from the same generator state; without this the second would continue
        // the first one's numbers and differ.
        Random::InitState(42);
        Transform& cam = Camera();
        cam.gameObject().AddComponent<Mover>();
        Tween shake = ShakePosition(cam, 0.7f, 2);
        for (int i = 0; i < 8; ++i) {
            Step(1, 0.1f);
            run.push_back(cam.position());
        }
        EXPECT_FALSE(shake.IsActive());
        // Eight frames of the mover add 8 along z, and the shake's own moves cancel out. A shake
        // that wrote absolute positions would wipe out the mover's steps.
        EXPECT_NEAR(glm::length(cam.position() - (REST + Vector3(0, 0, 8))), 0, 1e-4f);
        // Removes this camera so the next run starts with its own.
        Destroy(cam.gameObject());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ShakeTest, BadArgumentsFail) {
    Transform& cam = Camera();
    // Refused in the call itself, before any frame runs.
    EXPECT_THROW(ShakePosition(cam, -1), ArgumentOutOfRange);
    EXPECT_THROW(ShakePosition(cam, 1, 1, -2), ArgumentOutOfRange);
}

} // namespace
} // namespace engine::testing
