/*
 * Checks that the fullscreen canvas target reports only the taps that no button above it takes.
 * The one test loads a canvas holding the target and, as a later sibling, a button, then queues
 * pointer events on the input module and steps the engine. A counter component polls the target in
 * Update, once per frame.
 */
#include "framework/gui/FullscreenInputTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/gui/GUITypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using Orvane::Helpers::FullscreenInputTarget;

// Counts the presses that the frame updates saw through the canvas target.
class DownCounter : public engine::Component {
public:
    int downs = 0, ups = 0;
    void Update() override {
        // Every frame in which the query is true adds 1, so a count of 1 after a tap also shows
        // that the answer lasted a single frame.
        downs += FullscreenInputTarget::instance().GetMouseButtonDown();
        ups += FullscreenInputTarget::instance().GetMouseButtonUp();
    }
};

TEST(FullscreenInputTarget, HidesItselfAndTakesOnlyTheTapsNoButtonAboveTakes) {
    Orvane::GUI::RegisterGUITypes();
    testing_support::TestContext ctx;
    auto& input = ctx.engine().AddModule(std::make_unique<engine::InputModule>());
    ctx.engine().AddModule(std::make_unique<engine::UIEventSystem>());
    ctx.Step();
    engine::Scene& s = ctx.LoadText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "components": [{"type": "Image"}, {"type": "FullscreenInputTarget"}]},
        {"name": "Play", "components": [
           {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
           {"type": "Image"}, {"type": "Button"}]}]}]})");
    engine::GameObject& target = *s.FindByPath("Canvas/Target");
    // The JSON lists neither a CanvasGroup nor an EventTrigger, so both came along with the listed
    // components.
    EXPECT_EQ(target.GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(target.GetComponent<engine::EventTrigger>()->triggers.size(), 2u);
    auto& counter = s.CreateObject("Counter").AddComponent<DownCounter>();

    auto tap = [&](float x, float y) {
        // Press and release go into separate frames, so Update can see each of them on its own.
        input.Enqueue(InputEvent::Press(x, y));
        ctx.Step();
        input.Enqueue(InputEvent::Release());
        ctx.Step();
    };
    tap(360, 640);  // on the button
    EXPECT_EQ(counter.downs, 0);
    EXPECT_EQ(counter.ups, 0);
    tap(50, 50);
    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.ups, 1);
}

} // namespace
