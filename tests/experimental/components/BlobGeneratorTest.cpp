// The soft-body blob: its ring, its springs, its outline and its size toggle.
#include "Fixture.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Spline.h"
#include "experimental/blob/BlobGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Loads one object with a generator and a spline. The ring is not read before a step has run, so
// each test steps first. The braces in the JSON are doubled because the text passes through
// fmt::format.
struct BlobScene : experimental_tests::Fixture {
    GameObject* object = nullptr;
    BlobGenerator* blob = nullptr;
    explicit BlobScene(int quality) {
        Scene& s = Load(fmt::format(R"({{"objects": [{{"name": "Blob", "components": [
            {{"type": "BlobGenerator", "quality": {}}}, {{"type": "Spline"}}]}}]}})", quality));
        object = s.FindByPath("Blob");
        blob = object->GetComponent<BlobGenerator>();
    }
    // Only queues the events, so the caller has to advance time afterwards. The scene loads
    // neither a camera nor a canvas, so the position hits no object and the toggle must answer to
    // the tap itself.
    void Tap() {
        input.Enqueue(InputEvent::Press(10, 10));
        input.Enqueue(InputEvent::Release());
    }
};

} // namespace

TEST(BlobGenerator, QualityFourBuildsFourPointsClockwiseFromTheTop) {
    BlobScene s(4);
    s.ctx.Step();
    ASSERT_EQ(s.blob->points.size(), 4u);
    // Point i stands at 90 - i x 90 degrees on a circle of radius 1, so point 1 is on the right,
    // not the left.
    const Vector2 expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 p = s.blob->points[static_cast<std::size_t>(i)]->localPosition();
        EXPECT_NEAR(p.x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-6f) << i;
        EXPECT_EQ(s.blob->points[static_cast<std::size_t>(i)]->gameObject().name(), fmt::format("Point{}", i));
        EXPECT_EQ(s.blob->points[static_cast<std::size_t>(i)]->gameObject().layer(), 8);
    }
    EXPECT_EQ(s.blob->radialJoints.size(), 4u);
    EXPECT_EQ(s.blob->outerRadialJoints.size(), 4u);
    EXPECT_EQ(s.blob->hoopJoints.size(), 4u);
    // Each hoop spring ties a point to the one before it, and point 0 wraps round to the last,
    // which closes the ring.
    EXPECT_EQ(s.blob->hoopJoints[0]->connectedBody(), s.blob->points[3]->gameObject().GetComponent<Rigidbody2D>());
    EXPECT_EQ(s.blob->hoopJoints[1]->connectedBody(), s.blob->points[0]->gameObject().GetComponent<Rigidbody2D>());
    EXPECT_NEAR(s.blob->outerRadialJoints[1]->anchor().x, 1, 1e-6f) << "anchored at the point's start";
    EXPECT_NEAR(s.blob->outerRadialJoints[1]->anchor().y, 0, 1e-6f);
}

TEST(BlobGenerator, TheObjectHoldsTheCentreAndThePointsEvenAfterARebuild) {
    BlobScene s(6);
    s.ctx.Step();
    // One centre and six points make seven children. A rebuild that added to the old ring instead
    // of replacing it would raise this count.
    EXPECT_EQ(s.object->transform().childCount(), 7);
    EXPECT_EQ(s.object->transform().GetChild(0).gameObject().name(), "Center");
    s.blob->Generate();
    EXPECT_EQ(s.object->transform().childCount(), 7);
    EXPECT_EQ(s.blob->points.size(), 6u);
}

TEST(BlobGenerator, TheSplineGetsTheRingWithTheLastPointTwiceEveryFrame) {
    BlobScene s(5);
    s.ctx.Step(3, 0.02f);
    const Spline& spline = *s.object->GetComponent<Spline>();
    ASSERT_EQ(spline.points().size(), 6u);
    EXPECT_TRUE(spline.closed());
    EXPECT_EQ(spline.points()[4], spline.points()[5]);
    // The bodies may have moved during the three frames, so comparing with the point's current
    // position shows that the spline is refreshed and not just filled once.
    EXPECT_EQ(spline.points()[0], s.blob->points[0]->position());
}

TEST(BlobGenerator, TwoTapsBringEverySpringBackToItsBigSize) {
    BlobScene s(8);
    s.Seconds(0.1f);  // the springs exist after the first physics step
    // Neighbours on a ring of eight with radius 1 stand 2 x sin(22.5 degrees), about 0.765, apart.
    const float chord = BlobGenerator::CalculateSegmentSize(8, 1.0f);
    EXPECT_NEAR(s.blob->hoopJoints[0]->distance(), chord, 1e-4f) << "the automatic distance";
    s.Tap();
    // These are 20 frames of 0.02 s, by which time every spring must have reached its small
    // length.
    s.Seconds(0.4f);
    EXPECT_TRUE(s.blob->shrinked);
    for (std::size_t i = 0; i < 8; ++i) {
        // The inner and outer lengths add up to 1 in both sizes: 0.3 + 0.7 when shrunk, 1.0 + 0.0
        // when big.
        EXPECT_NEAR(s.blob->radialJoints[i]->distance(), 0.3f, 1e-5f);
        EXPECT_NEAR(s.blob->outerRadialJoints[i]->distance(), 0.7f, 1e-5f);
        EXPECT_NEAR(s.blob->hoopJoints[i]->distance(), BlobGenerator::CalculateSegmentSize(8, 0.3f), 1e-5f);
    }
    s.Tap();
    s.Seconds(0.32f);
    EXPECT_FALSE(s.blob->shrinked);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(s.blob->radialJoints[i]->distance(), 1.0f, 1e-5f);
        EXPECT_NEAR(s.blob->outerRadialJoints[i]->distance(), 0.0f, 1e-5f);
        EXPECT_NEAR(s.blob->hoopJoints[i]->distance(), chord, 1e-5f);
    }
}

TEST(BlobGenerator, ARingOfOnePointStandsWithoutASpringToItself) {
    BlobScene s(1);
    s.Seconds(0.2f);
    // The point before point 0 is point 0 itself here. The joint is still listed, so there is one
    // per point, but it is disabled. The outline then holds the single point twice.
    ASSERT_EQ(s.blob->hoopJoints.size(), 1u);
    EXPECT_FALSE(s.blob->hoopJoints[0]->enabled());
    EXPECT_EQ(s.object->GetComponent<Spline>()->points().size(), 2u);
}
