// A scene drawn through the real renderer offscreen and written as a PNG.
#include "engine/render/RenderModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;

// The camera and the ball share x = 0 and y = 2, so the ball lies on the view axis and lands at
// pixel (160, 120) of the 320 x 240 picture, the centre of the region tested for red. Being unlit,
// it shows its plain colour whatever the light does.
TEST(Screenshot, SkyAtTheTopAndTheBallInTheMiddle) {
    RegisterRenderTypes();
    testing_support::TestContext ctx;
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.vsync = false;
    auto& module = ctx.engine().AddModule(RenderModule::Create(false, o));
    ctx.LoadText(R"({"objects": [
      {"name": "Camera", "position": [0, 2, -6], "components": [{"type": "Camera", "clearFlags": "Sky",
         "skyTop": [0, 0, 1], "skyBottom": [0, 1, 1]}]},
      {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light"}]},
      {"name": "Ball", "position": [0, 2, 0], "components": [
        {"type": "MeshFilter", "mesh": "Sphere"},
        {"type": "MeshRenderer", "material": {"color": [1, 0, 0], "lit": false}}]}
    ]})");
    ctx.Step(2);
    const std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/render_screenshot_test.png";
    TakeScreenshot(ctx.engine(), path);
    // Only the ball counts as a draw call here; the sky does not add one.
    EXPECT_EQ(module.renderer().Stats().drawCalls, 1);

    using testing_support::Near;
    using testing_support::Region;
    using testing_support::Shows;
    // Reading the file back checks the written PNG as well as the rendering. The size is asserted
    // first because the regions below are in pixels.
    const testing_support::Image shot = testing_support::ReadPng(path);
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    EXPECT_TRUE(Shows(shot, Region{0, 0, 320, 4}, Near({0, 0, 255}, 25), 0.9f)) << "the top of the picture is the blue sky top";
    EXPECT_TRUE(Shows(shot, Region{150, 110, 20, 20}, Near({255, 0, 0}, 15), 0.9f)) << "the red ball in the middle";
    EXPECT_TRUE(Shows(shot, Region{0, 230, 40, 10}, testing_support::Hue(180, 10, 0.5f, 0.8f), 0.9f)) << "the bottom is the cyan horizon";
    std::remove(path.c_str());
}

TEST(Screenshot, ATexturedMaterialShowsItsPngAndABrokenOneIsNamedOnce) {
    RegisterRenderTypes();
    // This folder is handed to the context as its data folder, and the scene's texture paths are
    // relative to it.
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "textured_material_data";
    std::filesystem::create_directories(dir / "textures");
    Picture halves;  // left red, right blue
    halves.width = 2;
    halves.height = 1;
    halves.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    WritePng((dir / "textures" / "halves.png").string(), halves);
    // The bytes stop inside the eight-byte PNG signature. The temporary stream closes at the end
    // of the statement, so they are written out before the scene loads.
    std::ofstream(dir / "textures" / "cut.png") << "\x89PNG\r\n";  // a damaged file

    testing_support::TestContext ctx(dir);
    WindowOptions o;
    o.width = 200;
    o.height = 200;
    o.vsync = false;
    auto& module = ctx.engine().AddModule(RenderModule::Create(false, o));
    ctx.LoadText(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -2], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Card", "scale": [2, 2, 1], "components": [
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "material": {"lit": false, "texture": "textures/halves.png"}}]},
      {"name": "Broken", "position": [0, 0, 5], "components": [
        {"type": "MeshFilter", "mesh": "Cube"},
        {"type": "MeshRenderer", "material": {"lit": false, "texture": "textures/cut.png"}}]}
    ]})");
    // The capture opens after the scene has loaded, so the error it must hold comes from the
    // frames. Three steps and the screenshot give a per-frame message several chances to repeat.
    LogCapture log;
    ctx.Step(3);
    const std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/textured_material.png";
    TakeScreenshot(ctx.engine(), path);
    Picture shot = module.renderer().Capture();
    // At distance 2 a 60 degree view is 2.31 units high, or 87 pixels per unit, so a card 2 units
    // wide spans about 13 to 187. These columns lie near the middle of each half, away from the
    // seam and from the broken cube behind the centre.
    Color left = shot.PixelAt(60, 100), right = shot.PixelAt(140, 100);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.b, 0.1f);
    EXPECT_GT(right.b, 0.9f);
    EXPECT_LT(right.r, 0.1f);
    EXPECT_TRUE(log.Contains("textures/cut.png: not a readable PNG image", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "logged once, not every frame";
    std::filesystem::remove_all(dir);
}
