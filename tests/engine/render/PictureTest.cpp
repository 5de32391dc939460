/*
 * Checks that a picture comes out the right way up whichever row order its memory uses, both
 * through PixelAt and through a PNG that stb_image loads back. Bad coordinates, pixel buffers of
 * the wrong size and paths that cannot be written must throw.
 */
#include "engine/render/Picture.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>

using namespace engine;

namespace {

/// 1 x 2 picture read back from GL: bottom row red, top row blue.
Picture TwoRows(bool bottomUp) {
    Picture img;
    img.width = 1;
    img.height = 2;
    img.bottomUp = bottomUp;
    img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    return img;
}

} // namespace

TEST(Picture, PixelAtCountsRowsFromTheTopEitherWayRound) {
    EXPECT_EQ(TwoRows(true).PixelAt(0, 0), Color(0, 0, 1, 1)) << "bottom-up: the last row in memory is the top";
    EXPECT_EQ(TwoRows(false).PixelAt(0, 0), Color(1, 0, 0, 1));
    EXPECT_THROW(TwoRows(true).PixelAt(0, 2), ArgumentOutOfRange);
}

TEST(Picture, PngIsWrittenTopRowFirst) {
    const std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/render_image_test.png";
    WritePng(path, TwoRows(true));
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so byte 2 is the first pixel's blue and
    // byte 4 the second pixel's red.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[2], 255) << "top row blue";
    EXPECT_EQ(px[4], 255) << "bottom row red";
    stbi_image_free(px);
    std::remove(path.c_str());
}

TEST(Picture, FailuresToWriteAreReportedNotSwallowed) {
    try {
        WritePng("/nonexistent-dir/shot.png", TwoRows(true));
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos);
    }
    Picture empty;
    EXPECT_THROW(WritePng("x.png", empty), ArgumentOutOfRange);
    Picture torn = TwoRows(true);
    // Leaves 7 bytes where 1 x 2 pixels need 8.
    torn.rgba.pop_back();
    EXPECT_THROW(WritePng("x.png", torn), ArgumentOutOfRange);
}
