/*
 * Checks that text is measured and drawn at the asked size, that pictures are cached between
 * requests, and that a font that cannot be loaded leaves measuring usable while drawing gives
 * null. Measure predicts the size of the picture Render returns, and EndFrame lets the cache drop
 * texts that are no longer requested.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TextRasterizer, MeasuresAndRendersWithTheDefaultFont) {
    TextRasterizer text;
    ASSERT_TRUE(text.Available());
    EXPECT_EQ(text.Measure("", 24), Vector2(0, 0));
    Vector2 one = text.Measure("x2", 24);
    Vector2 longer = text.Measure("x2 x2 x2", 24);
    Vector2 bigger = text.Measure("x2", 48);
    Vector2 lines = text.Measure("x2\nx2", 24);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x * 2.5f);
    EXPECT_NEAR(bigger.y, one.y * 2, 3);
    EXPECT_NEAR(lines.x, one.x, 1);
    EXPECT_GT(lines.y, one.y * 1.8f);

    auto t = text.Render("x2", 24);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->Width(), one.x, 2);
    EXPECT_NEAR(t->Height(), one.y, 2);
    int inked = 0;
    // Counts the pixels that are more than half opaque, so a picture of the right size but without
    // glyphs fails.
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x) inked += t->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(text.Render("x2", 24), t) << "the same request reuses the cached picture";
    EXPECT_EQ(text.Render("", 24), nullptr);
}

TEST(TextRasterizer, UnusedTextsLeaveTheCache) {
    TextRasterizer text;
    text.Render("gone", 20);
    auto kept = text.Render("kept", 20);
    // Both texts start in the cache, but only one is requested again before each EndFrame, so the
    // other goes unused for 400 frames.
    for (int i = 0; i < 400; ++i) {
        text.Render("kept", 20);
        text.EndFrame();
    }
    EXPECT_EQ(text.CachedCount(), 1u);
    EXPECT_EQ(text.Render("kept", 20), kept);
}

TEST(TextRasterizer, AMissingFontIsReportedOnceAndTextStillMeasures) {
    LogCapture log;
    // The capture above must exist first, since the constructor already reports the font.
    TextRasterizer text("/nonexistent/font.ttf");
    EXPECT_FALSE(text.Available());
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", LogLevel::Error));
    EXPECT_GT(text.Measure("Level 3", 20).x, 0);
    EXPECT_EQ(text.Render("Level 3", 20), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
