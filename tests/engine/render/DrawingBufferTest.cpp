/*
 * Checks how a canvas's shown size, its pixel ratio and a pixel budget become the size of the
 * drawing buffer. The sides are multiplied by the ratio and rounded; if their area passes the
 * budget, both shrink by the square root of budget over area. Unusable input gives one pixel.
 */
#include "engine/render/DrawingBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(DrawingBuffer, IsTheShownSizeInDevicePixelsWithinTheBudget) {
    struct Case {
        const char* what;
        Vector2 shown;
        float ratio;
        double budget;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {"a desktop window's letterboxed game at 1x", {450, 800}, 1, DRAWING_BUFFER_BUDGET, {450, 800}},
        {"fractional CSS sizes round to the nearest pixel", {389.69f, 844}, 2, DRAWING_BUFFER_BUDGET, {779, 1688}},
        // 1169 x 2532 is 2.96 million pixels: scaled by sqrt(1.5 / 2.96) and rounded down.
        {"a 390 x 844 phone at 3x, over the budget", {389.69f, 844}, 3, DRAWING_BUFFER_BUDGET, {832, 1802}},
        {"a small budget", {100, 100}, 2, 10000, {100, 100}},
        {"exactly the budget is within it", {100, 50}, 1, 5000, {100, 50}},
        {"a zoomed-out page below 1x", {600, 1000}, 0.5f, DRAWING_BUFFER_BUDGET, {300, 500}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = DrawingBufferSize(c.shown, c.ratio, c.budget);
        EXPECT_EQ(size, c.expected) << c.what;
        EXPECT_LE(double(size.x) * size.y, c.budget) << c.what;
    }
}

TEST(DrawingBuffer, KeepsTheShapeWhenCappedAndNeverGoesBelowOnePixel) {
    // A strip that scales below a pixel high keeps one pixel and stays within the budget.
    EXPECT_EQ(DrawingBufferSize({20000, 10}, 3, 1000), glm::ivec2(1000, 1));
    // 30 x 60000 pixels is 1.8 million, and sqrt(1000 / 1.8 million) = 0.0236 scales it to 0.71 x
    // 1414. The width is held at 1, so the height has to come down to 1000 to keep the budget.
    EXPECT_EQ(DrawingBufferSize({10, 20000}, 3, 1000), glm::ivec2(1, 1000));

    const glm::ivec2 capped = DrawingBufferSize({390, 844}, 3, DRAWING_BUFFER_BUDGET);
    EXPECT_NEAR(double(capped.x) / capped.y, 390.0 / 844.0, 0.002);
}

TEST(DrawingBuffer, ACanvasNotLaidOutGetsOnePixel) {
    // NaN compares false with every number, so a plain test for a size <= 0 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vector2 shown : {Vector2(0, 0), Vector2(-5, 100), Vector2(nan, 100)})
        EXPECT_EQ(DrawingBufferSize(shown, 2), glm::ivec2(1, 1));
    EXPECT_EQ(DrawingBufferSize({100, 100}, 0), glm::ivec2(1, 1));
    EXPECT_EQ(DrawingBufferSize({100, 100}, nan), glm::ivec2(1, 1));
}
