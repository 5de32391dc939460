/*
 * Checks which interface element a press and its release reach, and the arithmetic that places and
 * scales elements. The fixture puts a canvas button over a widget target that fills the screen,
 * and their listeners raise three counters. A test queues pointer events, steps the engine so that
 * they take effect, and compares the counters. The layout tests need no engine: they set fields on
 * a bare CanvasScaler or UIRect and call ScaleFor or Resolve directly.
 */
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A fullscreen widget-UI tap target with a canvas button above it in the middle of the screen.
class UIEvents : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUITypes();
        // Each module is added only if the engine has none yet, so there are never two handling
        // the same events.
        input = ctx.engine().FindModule<InputModule>();
        if (!input) input = &ctx.engine().AddModule(std::make_unique<InputModule>());
        if (!ctx.engine().FindModule<UIEventSystem>()) ctx.engine().AddModule(std::make_unique<UIEventSystem>());
        ctx.Step();  // the default screen size reaches the state
        ctx.LoadText(R"({"objects": [
          {"name": "Target", "components": [{"type": "UIPanel", "depth": 0}, {"type": "UIEventTrigger"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}],
           "children": [{"name": "Play", "components": [
              {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
              {"type": "Image"}, {"type": "Button"}]}]}]})");
        Scene& s = *ctx.scenes().GetSceneByName("Test");
        auto* trigger = s.FindByPath("Target")->GetComponent<UIEventTrigger>();
        trigger->onPress = {[this] { ++presses; }};
        trigger->onRelease = {[this] { ++releases; }};
        s.FindByPath("Canvas/Play")->GetComponent<Button>()->AddListener([this] { ++clicks; });
    }

    void Tap(float x, float y) {
        input->Enqueue(InputEvent::Press(x, y));
        input->Enqueue(InputEvent::Release());
        ctx.Step(2);  // the release comes a frame after its press
    }

    testing_support::TestContext ctx;
    InputModule* input = nullptr;
    int presses = 0, releases = 0, clicks = 0;
};

} // namespace

TEST_F(UIEvents, ATapOnTheButtonNeverReachesTheTargetBelow) {
    Tap(360, 640);  // the middle of the 720 x 1280 default screen
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(releases, 0);
}

TEST_F(UIEvents, ATapBesideTheButtonReachesTheTarget) {
    Tap(100, 100);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(UIEvents, AReleaseGoesToThePressedElementAndIsAClickOnlyOverIt) {
    input->Enqueue(InputEvent::Press(360, 640));
    ctx.Step();
    // The press was handled a frame earlier, so this move and the release can share one Step.
    input->Enqueue(InputEvent::Move(100, 100));
    input->Enqueue(InputEvent::Release());
    ctx.Step();
    EXPECT_EQ(clicks, 0) << "released away from the button";
    EXPECT_EQ(releases, 0) << "the release belongs to the button, not to what lies under the pointer";
}

TEST_F(UIEvents, ACanvasGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    Scene& s = *ctx.scenes().GetSceneByName("Test");
    // The group sits on the canvas but governs the button below it. Unlike a group that is merely
    // not interactable, it lets the tap go on to the target.
    s.FindByPath("Canvas")->AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(360, 640);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 1);
}

TEST(UILayoutMath, ScaleWithScreenSizeBlendsWidthAndHeight) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {600, 800};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.ScaleFor({1200, 800}), 2.0f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ScaleFor({1200, 800}), 1.0f);
    s.matchWidthOrHeight = 0.5f;
    // The width asks for 1200 / 600 = 2 and the height for 800 / 800 = 1. Halfway is their
    // geometric mean, about 1.414, not 1.5.
    EXPECT_NEAR(s.ScaleFor({1200, 800}), std::sqrt(2.0f), 1e-5);
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 3;
    EXPECT_FLOAT_EQ(s.ScaleFor({1200, 800}), 3.0f);
}

TEST(UILayoutMath, RectsFollowAnchorsPivotAndSize) {
    UIRect r;
    Rect parent{0, 0, 1000, 500};
    EXPECT_EQ(r.Resolve(parent).width, 1000);  // fills by default
    // The parent's centre is 500, 250, so x = 500 + 10 - 50 = 460 and y = 250 - 20 - 25 = 205.
    r.SetCentered({10, -20}, {100, 50});
    Rect c = r.Resolve(parent);
    EXPECT_FLOAT_EQ(c.x, 460);
    EXPECT_FLOAT_EQ(c.y, 205);
    EXPECT_FLOAT_EQ(c.width, 100);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.anchoredPosition = {0, 0};
    // On a stretched axis sizeDelta is added to the anchored span: 1000 - 20 = 980. The middle
    // pivot then gives x = 500 - 490 = 10.
    r.sizeDelta = {-20, 40};  // a bar along the top, 10 in from each side
    Rect bar = r.Resolve(parent);
    EXPECT_FLOAT_EQ(bar.x, 10);
    EXPECT_FLOAT_EQ(bar.y, 0);
    EXPECT_FLOAT_EQ(bar.width, 980);
    EXPECT_FLOAT_EQ(bar.height, 40);
}
