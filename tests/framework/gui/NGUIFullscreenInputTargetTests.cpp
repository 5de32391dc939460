/*
 * Drives a fullscreen input target through a headless engine with input and UI event modules, and
 * checks what code polling it in Update sees in each frame. A test queues pointer events, steps
 * one frame and compares the record the probe component took during that frame. A canvas button
 * lies over the middle of the target, so the same scene also shows which presses the button keeps
 * to itself. The fixture adds the modules first, then loads the scene, then adds the probe and the
 * click counter to it.
 */
#include "framework/gui/NGUIFullscreenInputTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/gui/GUITypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using Orvane::Helpers::NGUIFullscreenInputTarget;

// What the frame updates of one frame saw through the target's queries.
struct Seen {
    bool held = false, down = false, up = false;
    // Comparing all three answers at once means one wrong flag fails the frame even when the other
    // two are right.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Reads the target in Update, where the game's code reads it.
class Probe : public engine::Component {
public:
    std::vector<Seen> frames;
    void Update() override {
        auto& t = NGUIFullscreenInputTarget::instance();
        frames.push_back({t.GetMouseButton(0), t.GetMouseButtonDown(0), t.GetMouseButtonUp(0)});
        // Button 1 has to answer like button 0 for down and up. This runs in every probed frame,
        // so each fixture test checks it along the way.
        EXPECT_EQ(t.GetMouseButtonDown(1), t.GetMouseButtonDown(0));
        EXPECT_EQ(t.GetMouseButtonUp(1), t.GetMouseButtonUp(0));
    }
};

// A fullscreen widget target with a canvas button drawn above it in the middle of the screen.
class NGUITarget : public ::testing::Test {
protected:
    void SetUp() override {
        Orvane::GUI::RegisterGUITypes();
        input = &ctx.engine().AddModule(std::make_unique<engine::InputModule>());
        ctx.engine().AddModule(std::make_unique<engine::UIEventSystem>());
        ctx.Step();
        scene = &ctx.LoadText(R"({"objects": [
          {"name": "Target", "components": [{"type": "NGUIFullscreenInputTarget"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}],
           "children": [{"name": "Play", "components": [
              {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
              {"type": "Image"}, {"type": "Button"}]}]}]})");
        probe = &scene->CreateObject("Probe").AddComponent<Probe>();
        // The counter tells a press the button took from one that reached nobody: in both cases
        // the target sees nothing.
        scene->FindByPath("Canvas/Play")->GetComponent<engine::Button>()->AddListener([this] { ++clicks; });
    }

    // Runs one frame with these pointer events and returns what the updates saw in it.
    Seen Frame(std::vector<InputEvent> events) {
        // Everything is queued before the single step, so the events land in one frame in the
        // order given. An empty list still steps and shows a frame without new input.
        for (const auto& e : events) input->Enqueue(e);
        ctx.Step();
        // The step has just appended a record; without it back() on an empty vector would be
        // undefined.
        return probe->frames.back();
    }

    // Owns the engine with its modules and scene, so the raw pointers below are good only while it
    // lives.
    testing_support::TestContext ctx;
    engine::InputModule* input = nullptr;
    engine::Scene* scene = nullptr;
    Probe* probe = nullptr;
    int clicks = 0;
};

TEST_F(NGUITarget, QueriesFollowPressesAndReleasesFrameByFrame) {
    const InputEvent press = InputEvent::Press(100, 100), release = InputEvent::Release();
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<Seen> expected;  // held, down, up
    };
    // The cases share one target with no reset between them, so each must end with the pointer
    // released. In the last one the first release is never reported as up: frame 2 shows down
    // again, and the only up comes in frame 3.
    const Case cases[] = {
        {"a press and its release in one frame: the press in it, the release in the next",
         {{press, release}, {}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"holding: pressed in the first frame only, held until the release",
         {{press}, {}, {}, {release}, {}},
         {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"a release and a new press in one frame count as a press",
         {{press}, {release, press}, {release}},
         {{true, true, false}, {true, true, false}, {false, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Frame(c.frames[i]), c.expected[i]);
        }
    }
}

TEST_F(NGUITarget, ATapOnTheButtonAboveDoesNotReachTheTargetAndOneBesideItDoes) {
    Seen onButton = Frame({InputEvent::Press(360, 640)});
    EXPECT_EQ(onButton, (Seen{false, false, false}));
    // The release is hidden from the target as well, otherwise game code would get an up without a
    // down.
    EXPECT_EQ(Frame({InputEvent::Release()}), (Seen{false, false, false}));
    EXPECT_EQ(clicks, 1);

    EXPECT_EQ(Frame({InputEvent::Press(360, 200)}), (Seen{true, true, false}));
    EXPECT_EQ(Frame({InputEvent::Release()}), (Seen{false, false, true}));
    // Still 1: the tap beside the button reached the target and did not count as a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(NGUITarget, ASecondTargetDestroysItsOwnObjectAndQueriesStayWithTheFirst) {
    NGUIFullscreenInputTarget& first = NGUIFullscreenInputTarget::instance();
    engine::GameObject& second = scene->CreateObject("Second");
    second.AddComponent<NGUIFullscreenInputTarget>();
    // The plain reference is no good once the object is destroyed by the step, so only the Ref is
    // asked afterwards.
    engine::Ref<engine::GameObject> secondRef(&second);
    ctx.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&NGUIFullscreenInputTarget::instance(), &first);
    EXPECT_EQ(Frame({InputEvent::Press(10, 10)}), (Seen{true, true, false}));
}

TEST_F(NGUITarget, TheTriggerListsAreReplacedNotExtended) {
    // The scene text gives Target no UIEventTrigger, so the one found here came along with the
    // target component.
    auto* trigger = scene->FindByPath("Target")->GetComponent<engine::UIEventTrigger>();
    EXPECT_EQ(trigger->onPress.size(), 1u);
    EXPECT_EQ(trigger->onRelease.size(), 1u);
}

// Does without the fixture, whose scene always holds a target. It also needs targets of earlier
// tests to have stopped being the instance.
TEST(NGUITargetWithoutInstance, QueriesFailOnTheMissingInstance) {
    testing_support::TestContext ctx;
    EXPECT_THROW(NGUIFullscreenInputTarget::instance(), engine::InvalidOperation);
}

} // namespace
