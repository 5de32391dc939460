// Frame-rate statistics: the run-wide series, its skips, percentiles and the frames it must ignore.
#include "publisher/fps/FPSCounter.h"

#include "engine/core/GameObject.h"
#include "publisher/fps/SetTargetFramerate.h"
#include "tests/publisher/PublisherFixture.h"

#include <algorithm>
#include <cmath>

namespace {

class FPSCounterTest : public PublisherTest {
protected:
    FPSCounter& Counter(const std::string& fields = "", const std::string& name = "Counter") {
        engine::Scene& s = Load(R"({"name": ")" + name + R"(", "components": [{"type": "FPSCounter")" + fields + "}]}", name);
        return *s.FindByPath(name)->GetComponent<FPSCounter>();
    }
    // Runs `seconds` of frames at `fps` frames per second.
    void Run(float seconds, float fps) { ctx->Step(static_cast<int>(std::lround(seconds * fps)), 1.0f / fps); }
};

TEST_F(FPSCounterTest, BeforeTheFirstMeasureTheRefreshRateStandsIn) {
    EXPECT_EQ(FPSCounter::Average(), 60.0f);
    EXPECT_EQ(FPSCounter::Percentile(0.05f), 60.0f);
    FPSCounter& counter = Counter();
    EXPECT_EQ(counter.CurrentFiltered(), 60.0f);
    Run(2.5f, 30);
    EXPECT_TRUE(FPSCounter::Measures().empty());
    EXPECT_EQ(FPSCounter::Average(), 60.0f);
    EXPECT_EQ(FPSCounter::Percentile(1.0f), 60.0f);
}

TEST_F(FPSCounterTest, TheFirstTwoMeasuresAfterAStartOrResetAreDropped) {
    FPSCounter& counter = Counter();
    Run(2.8f, 50);
    EXPECT_TRUE(FPSCounter::Measures().empty());
    Run(0.3f, 50);
    ASSERT_EQ(FPSCounter::Measures().size(), 1u);
    EXPECT_NEAR(FPSCounter::Measures()[0], 50.0f, 0.01f);
    EXPECT_NEAR(FPSCounter::Average(), 50.0f, 0.01f);

    counter.Reset();
    EXPECT_TRUE(FPSCounter::Measures().empty());
    Run(2.8f, 50);
    EXPECT_TRUE(FPSCounter::Measures().empty());
    Run(0.3f, 50);
    EXPECT_EQ(FPSCounter::Measures().size(), 1u);
}

TEST_F(FPSCounterTest, PercentilesRoundHalfToEvenOverTheSortedSeries) {
    Counter(R"(, "skipFirstMeasures": 0)");
    // Ten periods at ten different rates, in no order.
    for (float fps : {40.0f, 20.0f, 70.0f, 10.0f, 50.0f, 30.0f, 90.0f, 60.0f, 80.0f, 100.0f}) Run(1.0f, fps);
    Run(0.05f, 100);  // the last period's completion, should the frame times add up a little short
    const std::vector<float> series = FPSCounter::Measures();
    ASSERT_EQ(series.size(), 10u);
    std::vector<float> sorted = series;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "rates must differ";

    const std::pair<float, std::size_t> table[] = {
        {0.05f, 0},  // 0.5 rounds to 0
        {0.25f, 2},  // 2.5 rounds to 2, not 3
        {0.45f, 4},  // 4.5 rounds to 4
        {0.35f, 4},  // 3.5 rounds to 4
        {0.01f, 0}, {0.5f, 5}, {0.0f, 0},
        {1.0f, 9},   // 10 is clamped to 9
        {-1.0f, 0}, {3.0f, 9}, {std::nanf(""), 0},
    };
    for (const auto& [p, index] : table) EXPECT_EQ(FPSCounter::Percentile(p), sorted[index]) << "p = " << p;
    // The series keeps its order.
    EXPECT_EQ(FPSCounter::Measures(), series);
    float sum = 0;
    for (float v : series) sum += v;
    EXPECT_FLOAT_EQ(FPSCounter::Average(), sum / 10);
}

TEST_F(FPSCounterTest, AFrameLongerThanTheIntervalMakesOneMeasure) {
    Counter(R"(, "skipFirstMeasures": 0)");
    ctx->Step(10, 1.0f / 60);
    ctx->Step(1, 3.5f);
    ASSERT_EQ(FPSCounter::Measures().size(), 1u);
    // The measure saw the ring before the long frame was stored.
    EXPECT_NEAR(FPSCounter::Measures()[0], 60.0f, 0.01f);
}

TEST_F(FPSCounterTest, FramesOfLengthZeroAreSkipped) {
    FPSCounter& counter = Counter(R"(, "skipFirstMeasures": 0)");
    ctx->Step(30, 1.0f / 40);
    const float before = counter.CurrentFiltered();
    ctx->Step(20, 0.0f);  // the clock stood still (a minimised window)
    EXPECT_EQ(counter.CurrentFiltered(), before);
    ctx->Step(40, 1.0f / 40);
    ASSERT_FALSE(FPSCounter::Measures().empty());
    for (float v : FPSCounter::Measures()) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_TRUE(std::isfinite(FPSCounter::Average()));
    EXPECT_NEAR(FPSCounter::Average(), 40.0f, 0.01f);
}

TEST_F(FPSCounterTest, UnevenFramesCountAsTheFramesShownPerSecond) {
    // A browser paced by slow graphics shows bursts: four frames of 10 ms, then one of 160 ms.
    // That is 25 frames a second; the plain mean of the five rates would say 81.
    Counter(R"(, "skipFirstMeasures": 0)");
    for (int i = 0; i < 100; ++i) ctx->Step(1, i % 5 == 4 ? 0.16f : 0.01f);
    ASSERT_GE(FPSCounter::Measures().size(), 3u);
    for (float v : FPSCounter::Measures()) EXPECT_NEAR(v, 25.0f, 0.05f);
}

TEST_F(FPSCounterTest, CountersOfLaterScenesExtendTheSameSeries) {
    Counter(R"(, "skipFirstMeasures": 0)", "First");
    Run(2.05f, 30);
    ASSERT_EQ(FPSCounter::Measures().size(), 2u);
    Counter(R"(, "skipFirstMeasures": 1, "measureInterval": 0.5)", "Second");
    Run(1.05f, 30);
    // The first counter adds one more (at 3 s), the second one of its two.
    EXPECT_EQ(FPSCounter::Measures().size(), 4u);
}

TEST_F(FPSCounterTest, SetTargetFramerateSetsTheEnginesTarget) {
    EXPECT_EQ(ctx->engine().time().targetFrameRate(), -1);
    Load(R"({"name": "Rate", "components": [{"type": "SetTargetFramerate", "targetFrameRate": 30}]})");
    EXPECT_EQ(ctx->engine().time().targetFrameRate(), 30);
}

} // namespace
