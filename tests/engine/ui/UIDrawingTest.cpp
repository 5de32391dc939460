// How the two interface toolkits are drawn together: one order, button looks, pictures.
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A canvas screen with a red button in the middle, under a widget-UI fullscreen mask.
constexpr const char* SCREEN_AND_MASK = R"({"objects": [
  {"name": "Screen", "components": [{"type": "Canvas"}],
   "children": [{"name": "Play", "components": [
      {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
      {"type": "Image", "color": [1, 0, 0]}, {"type": "Button"}],
      "children": [{"name": "Caption", "components": [{"type": "Text", "text": "Play"}]}]}]},
  {"name": "FullscreenMaskRoot", "components": [{"type": "UIRoot"}, {"type": "UIPanel", "depth": 100, "alpha": 1}],
   "children": [{"name": "Mask", "components": [{"type": "UISprite", "color": [0, 0, 0.2], "raycastTarget": true}]}]}]})";

// The engine in ctx owns both modules, so the raw pointers input and events stay good as long as
// ctx does. Enqueue only queues an event; a Step has to follow before a test can see its effect.
class UIDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterUITypes();
        input = &ctx.engine().AddModule(std::make_unique<InputModule>());
        events = &ctx.engine().AddModule(std::make_unique<UIEventSystem>());
        ctx.Step();
    }

    Scene& Load(const char* json) { return ctx.LoadText(json); }
    // Looks the path up afresh in the scene named "Test". The result is dereferenced at once, so
    // both the scene and the path must exist.
    GameObject& Find(const char* path) { return *ctx.scenes().GetSceneByName("Test")->FindByPath(path); }

    // The overlay command drawn for `object`'s rectangle or text, by the order DrawUI gives them.
    std::vector<OverlayCommand> Draw() {
        // A new overlay for each call keeps the list to one drawing, so index 0 is its lowest
        // element.
        Overlay2D overlay;
        DrawUI(ctx.engine(), overlay);
        return overlay.Commands();
    }

    testing_support::TestContext ctx;
    InputModule* input = nullptr;
    UIEventSystem* events = nullptr;
};

} // namespace

// The element drawn last must also be the one that takes the tap. A panel's depth and a canvas's
// sortingOrder are compared as one number: first 0 lies under 100, then 101 lies over 100.
TEST_F(UIDrawing, TheWidgetMaskCoversACanvasScreenAndTakesItsTaps) {
    Load(SCREEN_AND_MASK);
    int clicks = 0;
    Find("Screen/Play").GetComponent<Button>()->AddListener([&] { ++clicks; });
    auto order = CollectUIElements(ctx.engine());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back().object->name(), "Mask") << "the mask's depth 100 lies over the canvas's order 0";
    // The middle of a 720 x 1280 screen. The button spans 260 to 460 across and 590 to 690 down,
    // so the tap lies over it.
    input->Enqueue(InputEvent::Press(360, 640));
    input->Enqueue(InputEvent::Release());
    ctx.Step(2);  // the release comes a frame after its press
    EXPECT_EQ(clicks, 0) << "a tap on the mask never reaches the button under it";

    // One scale for both toolkits: a canvas ordered above the mask draws over it.
    Find("Screen").GetComponent<Canvas>()->sortingOrder = 101;
    // Caption comes last rather than Play, because a child is drawn after its parent.
    EXPECT_EQ(CollectUIElements(ctx.engine()).back().object->name(), "Caption");
}

TEST_F(UIDrawing, TheElementsFollowScreensAddedMovedAndRemoved) {
    auto names = [&] {
        std::vector<std::string> out;
        for (const UIElement& e : CollectUIElements(ctx.engine())) out.push_back(e.object->name());
        return out;
    };
    // Screens below plain roots, among plain objects: only the canvases' trees give elements.
    auto screen = [&](const char* name) -> GameObject& {
        // The canvas sits one level below a plain root. The holder is what the lambda returns, so
        // a and b below are the holders, not the canvases.
        GameObject& holder = ctx.scene().CreateObject(std::string(name) + "Holder");
        GameObject& canvas = ctx.scene().CreateObject(name, &holder.transform());
        canvas.AddComponent<Canvas>();
        ctx.scene().CreateObject(std::string(name) + "Image", &canvas.transform()).AddComponent<Image>();
        return holder;
    };
    for (int i = 0; i < 50; ++i) ctx.scene().CreateObject("Ball");
    EXPECT_TRUE(names().empty());
    GameObject& a = screen("A");
    ctx.scene().CreateObject("Ball");
    GameObject& b = screen("B");
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"AImage", "BImage"}));
    // Puts BHolder ahead of AHolder and the balls, so its canvas is reached first.
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), (Names{"BImage", "AImage"})) << "equal orders go by hierarchy order";
    // Canvas A lands after canvas B inside BHolder, so the expected order does not change. The
    // check is that A is still found in its new place, and found once.
    a.transform().Find("A")->SetParent(&b.transform());
    EXPECT_EQ(names(), (Names{"BImage", "AImage"})) << "moved under the other holder";
    // Only the Canvas component goes; the object B and its image child stay. FlushDestroyed
    // carries out the removal without a frame being stepped.
    Destroy(*b.transform().Find("B")->gameObject().GetComponent<Canvas>());
    ctx.engine().FlushDestroyed();
    EXPECT_EQ(names(), (Names{"AImage"})) << "B's image is under no canvas now; A's still is, under B's holder";
    // BHolder now holds canvas A too, so destroying it removes the last canvas. AHolder stays
    // behind with nothing under it.
    Destroy(b);
    ctx.engine().FlushDestroyed();
    EXPECT_TRUE(names().empty());
}

// Tells blocking apart from reacting: the group's elements stay in the way of the tap, yet neither
// the Button nor the EventTrigger on the same object may hear of it.
TEST_F(UIDrawing, ACanvasGroupThatIsNotInteractableBlocksTapsAndTakesNone) {
    Load(R"({"objects": [
      {"name": "Below", "components": [{"type": "UIPanel", "depth": 0}, {"type": "UIEventTrigger"}]},
      {"name": "Screen", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "interactable": false}],
       "children": [{"name": "Play", "components": [
          {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
          {"type": "Image"}, {"type": "Button"}, {"type": "EventTrigger"}]}]}]})");
    int clicks = 0, downs = 0, below = 0;
    Find("Screen/Play").GetComponent<Button>()->AddListener([&] { ++clicks; });
    Find("Screen/Play").GetComponent<EventTrigger>()->Add(EventTrigger::EventTriggerType::PointerDown,
                                                           [&](const PointerEventData&) { ++downs; });
    Find("Below").GetComponent<UIEventTrigger>()->onPress = {[&] { ++below; }};
    input->Enqueue(InputEvent::Press(360, 640));
    input->Enqueue(InputEvent::Release());
    ctx.Step(2);  // the release comes a frame after its press
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(below, 0) << "the group still blocks what lies under it";
    EXPECT_EQ(events->pressed(), nullptr);

    // The same tap again with only this flag changed. Counts of 1 show that the position does hit
    // the button, so the zeros above came from the group.
    Find("Screen").GetComponent<CanvasGroup>()->interactable = true;
    input->Enqueue(InputEvent::Press(360, 640));
    input->Enqueue(InputEvent::Release());
    ctx.Step(2);  // the release comes a frame after its press
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(UIDrawing, ButtonsOfBothToolkitsShowPressedAndHoverLooks) {
    Load(R"({"objects": [
      {"name": "Screen", "components": [{"type": "Canvas"}],
       "children": [{"name": "Play", "components": [
          {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
          {"type": "Image", "color": [1, 0.5, 0]}, {"type": "Button", "pressedScale": 0.5}],
          "children": [{"name": "Caption", "components": [{"type": "Text", "text": "Play", "fontSize": 20}]}]}]},
      {"name": "Panel", "components": [{"type": "UIRoot"}, {"type": "UIPanel"}],
       "children": [{"name": "Quit", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
          {"type": "UISprite", "color": [0, 0, 1]}, {"type": "UIButton"}]}]}]})");
    struct Case {
        const char* what;
        Vector2 at;
        bool press;
        std::size_t command;  // 0 Quit (widget below), 1 Play, 2 Caption
        Color color;
        float width;
    };
    // The numbers follow from the scene's colours and sizes. Hover goes 0.15 of the way to white:
    // green 0.5 + 0.15 * 0.5 = 0.575, blue 0 + 0.15 = 0.15. A press multiplies by 0.78, so 0.5
    // becomes 0.39. Pressed widths are 200 * 0.5 = 100 and 100 * 0.94 = 94. The resting point lies
    // outside both buttons.
    const Case cases[] = {
        {"at rest", {600, 1200}, false, 1, {1, 0.5f, 0, 1}, 200},
        {"canvas button hovered by a mouse", {360, 640}, false, 1, {1, 0.575f, 0.15f, 1}, 200},
        {"canvas button pressed: tinted, half size", {360, 640}, true, 1, {0.78f, 0.39f, 0, 1}, 100},
        {"widget button pressed: tinted, 0.94 size", {50, 50}, true, 0, {0, 0, 0.78f, 1}, 94},
    };
    for (const Case& c : cases) {
        // Move is queued before Press, and the single Step below takes in both; only a release
        // waits for a later frame.
        input->Enqueue(InputEvent::Move(c.at.x, c.at.y));
        if (c.press) input->Enqueue(InputEvent::Press(c.at.x, c.at.y));
        ctx.Step();
        auto drawn = Draw();
        ASSERT_EQ(drawn.size(), 3u) << c.what;
        const OverlayCommand& d = drawn[c.command];
        EXPECT_NEAR(d.color.r, c.color.r, 1e-3) << c.what;
        EXPECT_NEAR(d.color.g, c.color.g, 1e-3) << c.what;
        EXPECT_NEAR(d.color.b, c.color.b, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(d.rect.width, c.width) << c.what;
        if (c.press) {
            if (c.command == 1) {
                EXPECT_FLOAT_EQ(drawn[2].pixelSize, 10) << "the caption shrinks with its button";
            }
            // Lets go here, or the next case would start with a button still held.
            input->Enqueue(InputEvent::Release());
            ctx.Step();
        }
    }
}

// The press arrives with no Move before it, unlike the mouse cases of the test above. At the end
// the pointer's last position is still over the button, yet no hover may show.
TEST_F(UIDrawing, ATouchShowsNoHover) {
    Load(SCREEN_AND_MASK);
    // With the mask gone the button's image is the lowest element, index 0 in Draw below.
    Find("FullscreenMaskRoot").SetActive(false);
    input->Enqueue(InputEvent::Press(360, 640));
    ctx.Step();
    input->Enqueue(InputEvent::Move(362, 642));
    input->Enqueue(InputEvent::Release());
    ctx.Step();
    EXPECT_FALSE(events->pointerHovers());
    // Green is the telling channel: the button is pure red, and the hover tint would lift its
    // green from 0 to 0.15.
    EXPECT_FLOAT_EQ(Draw()[0].color.g, 0) << "the button is drawn in its own colour";
}

TEST(UIPictures, SpritesAndImagesComeFromPngFilesAndBrokenOnesAreNamed) {
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "ui_drawing_textures";
    std::filesystem::create_directories(dir / "textures");
    Picture pic;
    pic.width = 2;
    pic.height = 3;
    // Four bytes a pixel, two pixels a row. Only the last pixel, column 1 of row 2, holds 9s, so a
    // picture read with its rows reversed would fail the GetPixel check below.
    pic.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 9, 9, 9, 255};
    WritePng((dir / "textures" / "dots.png").string(), pic);
    std::ofstream(dir / "textures" / "broken.png") << "not a picture";

    testing_support::TestContext local(dir);
    RegisterRenderTypes();
    RegisterUITypes();
    local.engine().AddModule(RenderModule::Create(true));
    local.LoadText(R"({"objects": [
      {"name": "Panel", "components": [{"type": "UIRoot"}, {"type": "UIPanel"}], "children": [
        {"name": "Sprite", "components": [{"type": "UI2DSprite", "texture": "textures/dots.png"}]}]},
      {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
        {"name": "Good", "components": [{"type": "Image", "sprite": "textures/dots.png"}]},
        {"name": "Broken", "components": [{"type": "Image", "sprite": "textures/broken.png"}]},
        {"name": "Missing", "components": [{"type": "Image", "sprite": "textures/none.png"}]},
        {"name": "Outside", "components": [{"type": "Image", "sprite": "../secret.png"}]}]}]})");
    // Begins after the scene is loaded, so the errors counted below are those that drawing causes.
    LogCapture log;
    Overlay2D overlay;
    DrawUI(local.engine(), overlay);
    // The second drawing adds to the same overlay, so 5 elements make 10 commands. It also meets
    // the three bad files again, which shows that their errors are not repeated.
    DrawUI(local.engine(), overlay);
    const auto& drawn = overlay.Commands();
    ASSERT_EQ(drawn.size(), 10u);
    ASSERT_NE(drawn[0].texture, nullptr) << "the 2D sprite shows its picture";
    EXPECT_EQ(drawn[0].texture->Width(), 2);
    EXPECT_EQ(drawn[0].texture->GetPixel(1, 2), Color(9 / 255.0f, 9 / 255.0f, 9 / 255.0f, 1));
    EXPECT_EQ(drawn[1].texture, drawn[0].texture) << "one load per file";
    for (int i : {2, 3, 4}) EXPECT_EQ(drawn[i].texture, nullptr) << "a broken picture draws flat";
    EXPECT_TRUE(log.Contains("textures/broken.png: not a readable PNG image", LogLevel::Error));
    EXPECT_TRUE(log.Contains("textures/none.png: the image file does not exist", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"../secret.png\": a texture is named by a path inside the data folder", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "each broken file is reported once";
    std::filesystem::remove_all(dir);
}

// Checks pixels instead of drawing commands. The same spot is looked at twice, under the opaque
// mask and with the mask faded out, so the second picture proves there was a button to hide.
TEST(UIScreenshot, ACanvasButtonIsHiddenByTheOpaqueWidgetMask) {
    RegisterRenderTypes();
    RegisterUITypes();
    testing_support::TestContext ctx;
    WindowOptions o;
    o.width = 360;
    o.height = 640;
    o.vsync = false;
    // The layout gets the same size as the window, 360 x 640. The 200 x 100 button then spans 80
    // to 280 by 270 to 370, which holds the whole region checked below.
    ctx.engine().AddModule(std::make_unique<InputModule>()).SetScreenSize({360, 640});
    auto& module = ctx.engine().AddModule(RenderModule::Create(false, o));
    module.AddOverlayDrawer([](Engine& e, Overlay2D& overlay) { DrawUI(e, overlay); });
    ctx.LoadText(SCREEN_AND_MASK);
    ctx.Step(2);
    auto shoot = [&](const char* name) {
        const std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/" + name;
        TakeScreenshot(ctx.engine(), path);
        return testing_support::ReadPng(path);
    };
    using testing_support::Shows;
    const testing_support::Region middle{160, 300, 40, 40};  // inside the button
    auto masked = shoot("ui_mask_over_canvas.png");
    EXPECT_TRUE(Shows(masked, middle, testing_support::Near({0, 0, 51}, 12), 0.95f)) << "the mask's dark blue, no red of the button";
    ctx.scenes().GetSceneByName("Test")->FindByPath("FullscreenMaskRoot")->GetComponent<UIPanel>()->SetAlpha(0);
    ctx.Step();
    auto open = shoot("ui_mask_open.png");
    EXPECT_TRUE(Shows(open, middle, testing_support::Hue(0, 10, 0.8f, 0.8f), 0.5f)) << "with the mask faded out the button shows";
}
