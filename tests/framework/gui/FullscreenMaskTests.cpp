/*
 * Runs the canvas mask and the widget mask side by side and checks that both reach the same
 * opacity in the same number of frames. Fades are started by a message on the bus or by direct
 * calls, then frames are stepped until both alphas equal the target. The rows of a case table
 * share one scene, so each row starts at the opacity the row before it left.
 */
#include "framework/gui/FullscreenMask.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "framework/messaging/Mediator.h"
#include "GuiTestSupport.h"

#include <functional>

namespace {

using namespace gui_test;
using engine::LogLevel;
using Orvane::GUI::FullscreenMask;
using Orvane::GUI::Message_FadeMaskTo;
using Orvane::GUI::NGUIFullscreenMask;

// One mask of each toolkit, both clear.
constexpr const char* MASKS = R"({"name": "Mask", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "FullscreenMask"}]},
    {"name": "FullscreenMaskRoot", "components": [{"type": "UIPanel", "alpha": 0}, {"type": "NGUIFullscreenMask"}]})";

class FullscreenMaskTest : public GuiTest {
protected:
    void SetUp() override {
        engine::Scene& s = Load(MASKS);
        canvas = s.FindByPath("Mask");
        widget = s.FindByPath("FullscreenMaskRoot");
        bus = s.FindByPath("Mediator")->GetComponent<Mediator>();
    }
    float CanvasAlpha() const { return canvas->GetComponent<engine::CanvasGroup>()->alpha; }
    float WidgetAlpha() const { return widget->GetComponent<engine::UIPanel>()->alpha(); }
    // Frames until both masks reach `target`, at most `limit`.
    int FramesUntil(float target, int limit = 40) {
        // Steps before it compares, so masks already at the target give 1, not 0. A timeout gives
        // -1, which matches no expected count.
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (CanvasAlpha() == target && WidgetAlpha() == target) return frames;
        }
        return -1;
    }

    // Runs `f` on both masks through their static lookups.
    template <class F> void Apply(F f) {
        FullscreenMask::Apply([&](FullscreenMask& m) { f(m); });
        NGUIFullscreenMask::Apply([&](NGUIFullscreenMask& m) { f(m); });
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* widget = nullptr;
    Mediator* bus = nullptr;
};

TEST_F(FullscreenMaskTest, BothMasksAnswerOneMessageOverTheGivenOrTheDefaultDuration) {
    struct Case {
        const char* what;
        float duration;
        float target;
        int frames;  // frames of 1/16 s until both masks are there
    };
    // At 16 frames a second, 0.25 s is 4 frames and 0.5 s is 8. The targets alternate because a
    // repeated one would be met after a single frame.
    const Case cases[] = {
        {"a positive duration is used", 0.25f, 1, 4},
        {"0 means the default of 0.5 s", 0, 0, 8},
        {"so does a negative one", -1, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two rows fade to 1, so a line left from the first could satisfy the check of the third.
        log.Clear();
        Message_FadeMaskTo message;
        message.targetValue = c.target;
        message.duration = c.duration;
        bus->Post(message);
        EXPECT_TRUE(log.Contains(c.target == 1 ? "FADE TO 1" : "FADE TO 0", LogLevel::Info));
        EXPECT_EQ(FramesUntil(c.target), c.frames);
    }
}

TEST_F(FullscreenMaskTest, TheOperationsFadeFromWhereTheMaskIs) {
    struct Case {
        const char* what;
        std::function<void()> act;
        float target;
        int frames;
    };
    // The rows chain: 0 to 1, 1 to 1, 1 to 0, 0 to 0.5. The second is at its target from the
    // outset, hence 1 frame; 0.125 s is 2 frames and 0.1875 s is 3.
    const Case cases[] = {
        {"FadeIn() over the default", [&] { Apply([](auto& m) { m.FadeIn(); }); }, 1, 8},
        {"FadeIn() on a covered mask changes nothing visible", [&] { Apply([](auto& m) { m.FadeIn(); }); }, 1, 1},
        {"FadeOut(d)", [&] { Apply([](auto& m) { m.FadeOut(0.125f); }); }, 0, 2},
        {"FadeTo(v, d)", [&] { Apply([](auto& m) { m.FadeTo(0.5f, 0.1875f); }); }, 0.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(FramesUntil(c.target), c.frames);
        Step(8);  // a fade keeps driving the opacity to its end, so let each one finish
        EXPECT_EQ(WidgetAlpha(), c.target);
    }
    log.Clear();
    // Both masks stand at 0.5 here. A fade over the default takes 8 frames, so 10 are enough to
    // show one that had started.
    NGUIFullscreenMask::Apply([](NGUIFullscreenMask& m) { m.FadeOut(); }, "NoSuchObject");
    FullscreenMask::Apply([](FullscreenMask&) {});
    Step(10);
    EXPECT_EQ(WidgetAlpha(), 0.5f) << "a name without a mask does nothing";
    EXPECT_FALSE(log.Contains("FADE TO"));
}

// Does without the fixture, whose Load always adds a Mediator. The log capture has to exist before
// the scene loads, because the error is logged during creation.
TEST(FullscreenMaskWithoutBus, CreationFailsWithTheBusMessage) {
    Orvane::GUI::RegisterGUITypes();
    testing_support::TestContext ctx;
    engine::LogCapture log;
    ctx.LoadText(R"({"objects": [{"name": "FullscreenMaskRoot", "components": [{"type": "NGUIFullscreenMask"}]}]})");
    EXPECT_TRUE(log.Contains("Add Mediator object to scene before using MediatorMonoBehaviour", LogLevel::Error));
}

} // namespace
