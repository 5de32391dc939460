/*
 * Checks a component that sets a canvas scaler's match value from the screen's proportions: 1,
 * which keeps the height, on screens wider than the reference, and 0 otherwise. Each case builds
 * its own context, sets the screen size through the input module and loads a canvas, then reads
 * the scaler after a step.
 */
#include "framework/gui/CanvasScalerFlipper.h"

#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "framework/gui/GUITypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Mode = engine::CanvasScaler::ScaleMode;

// Width over height decides: the reference is 600 / 800 = 0.75, so 700 x 800 at 0.875 counts as
// wider and 500 x 800 at 0.625 does not. The scaler starts at 0.5, a value the component never
// sets, so an untouched scaler can be told from an adjusted one.
TEST(CanvasScalerFlipper, KeepsTheHeightOnlyOnScreensWiderThanTheReference) {
    Orvane::GUI::RegisterGUITypes();
    struct Case {
        const char* what;
        const char* mode;
        glm::ivec2 screen;
        float match;  // the scaler starts at 0.5
    };
    const Case cases[] = {
        {"equal proportions keep the width", "ScaleWithScreenSize", {600, 800}, 0},
        {"a wider screen keeps the height", "ScaleWithScreenSize", {700, 800}, 1},
        {"a narrower screen keeps the width", "ScaleWithScreenSize", {500, 800}, 0},
        {"constant pixel size is left alone", "ConstantPixelSize", {700, 800}, 0.5f},
        {"constant physical size is left alone", "ConstantPhysicalSize", {700, 800}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestContext ctx;
        // The size is set and stepped before the scene loads, so the component already meets the
        // right screen in its first frame.
        ctx.engine().AddModule(std::make_unique<engine::InputModule>()).SetScreenSize(c.screen);
        ctx.Step();
        engine::Scene& s = ctx.LoadText(std::string(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "CanvasScaler", "uiScaleMode": ")") + c.mode +
            R"(", "referenceResolution": [600, 800], "matchWidthOrHeight": 0.5}, {"type": "CanvasScalerFlipper"}]}]})");
        ctx.Step();
        EXPECT_EQ(s.FindByPath("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match);
    }
}

TEST(CanvasScalerFlipper, FollowsTheScreenEveryFrameOnlyWhenAsked) {
    Orvane::GUI::RegisterGUITypes();
    for (bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame);
        testing_support::TestContext ctx;
        auto& input = ctx.engine().AddModule(std::make_unique<engine::InputModule>());
        input.SetScreenSize({600, 800});
        ctx.Step();
        engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [600, 800]},
            {"type": "CanvasScalerFlipper", "adjustEveryFrame": )" + std::string(everyFrame ? "true" : "false") + "}]}]}");
        // The first adjustment happens here, at equal proportions, and gives 0.
        ctx.Step();
        input.SetScreenSize({900, 800});  // turned to landscape-ish
        ctx.Step(2);
        // 900 / 800 = 1.125 is wider than 0.75, so the value turns to 1 when adjusting every
        // frame; otherwise the 0 from the first frame stays.
        EXPECT_EQ(s.FindByPath("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, everyFrame ? 1 : 0);
    }
}

} // namespace
