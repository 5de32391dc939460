// The Showcase scene rendered through the game's own wiring, offscreen, and looked at.
#include "app/sandbox/ShowcaseSwarm.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILayout.h"
#include "tests/support/Pictures.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using testing_support::Image;
using testing_support::Region;
using testing_support::Shows;

// The frame as a picture, read back from a file that does not stay.
Image Take(engine::Engine& engine, const std::string& name) {
    // The picture lives on disk only between the screenshot and the read: once ReadPng has
    // returned, the file can go, and the caller keeps the decoded image. Each call passes its own
    // file name, so a leftover from one is not taken for the other.
    std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/" + name;
    engine::TakeScreenshot(engine, path);
    Image image = testing_support::ReadPng(path);
    std::remove(path.c_str());
    return image;
}

} // namespace

TEST(Showcase, SkyAboveTrackBelowAndTheMaskCoversAllWhenFullyIn) {
    testkit::GameSession run({.prefs = testkit::BuildPath("showcase_test_prefs.sqlite3"), .removePrefsAtEnd = true, .window = true, .seed = 0});
    engine::Engine& engine = run.engine();
    run.Load("Showcase");
    run.Step(10);

    Image before = Take(engine, "showcase_before.png");
    ASSERT_TRUE(testing_support::NotOneColour(before));
    const int w = before.width, h = before.height;
    // The regions are cut from the picture's real size. At 720x1280 this one is the strip of
    // 180x32 pixels in the top left corner, and the track patch below is 40x40 pixels at (340,
    // 1092).
    EXPECT_TRUE(Shows(before, Region{0, 0, w / 4, h / 40}, testing_support::Hue(215, 15, 0.4f, 0.6f), 0.9f))
        << "blue sky at the top";
    EXPECT_TRUE(Shows(before, Region{w / 2 - 20, h * 9 / 10 - 60, 40, 40}, testing_support::White(150, 60), 0.6f))
        << "the pale track below the swarm";

    // Tap the button; the mask is fully in 0.3 s later.
    engine::GameObject* button = engine.sceneManager().FindObjectByName("FadeButton");
    ASSERT_NE(button, nullptr);
    // The button's rectangle is read after frames have run, and the press goes to its centre, so
    // the test holds wherever the layout puts the button.
    engine::Rect r = engine::UILayout::ScreenRectOf(*button);
    run.input().Enqueue(engine::InputEvent::Press(r.x + r.width / 2, r.y + r.height / 2));
    run.input().Enqueue(engine::InputEvent::Release());
    // At 60 frames a second 24 frames are 0.4 s, enough for the 0.3 s fade.
    run.Step(24);

    Image covered = Take(engine, "showcase_covered.png");
    EXPECT_TRUE(Shows(covered, covered.Whole(), testing_support::Dark(50), 0.99f)) << "the mask all over";
}

TEST(Showcase, AThousandBallFrameKeepsToTheTriangleBudget) {
    testkit::GameSession run({.prefs = testkit::BuildPath("showcase_budget_prefs.sqlite3"), .removePrefsAtEnd = true, .seed = 0});
    engine::Engine& engine = run.engine();
    // Registered before Load, as a callback added afterwards would miss this scene.
    engine.sceneManager().sceneLoaded.push_back([&](engine::Scene&, engine::LoadSceneMode) {
        if (auto* swarm = engine.sceneManager().FindObjectOfType<app::ShowcaseSwarm>()) swarm->count = 1000;
    });
    run.Load("Showcase");
    run.Step(3);
    auto& render = engine.GetModule<engine::RenderModule>();
    // Guards the budget below: had the callback found no swarm, the count would have stayed as it
    // was and a small scene would pass with ease.
    EXPECT_GE(render.BuildFrame(engine).items.size(), 1000u);
    for (auto [w, h] : {std::pair{720, 1280}, {1280, 720}}) {
        render.SetScreenSize({float(w), float(h)});
        render.DrawFrame(engine);
        const engine::RenderStats& s = render.renderer().Stats();
        std::printf("%dx%d: %d balls and more in view, %lld triangles in the main pass, %lld in the shadow pass\n", w,
                    h, s.instances, s.triangles, s.shadowTriangles);
        // Both passes share one budget: 250000 triangles in the main pass leave 150000 for the
        // shadows.
        EXPECT_LE(s.triangles + s.shadowTriangles, 400000) << w << "x" << h << ": main " << s.triangles << ", shadow "
                                                           << s.shadowTriangles;
        EXPECT_LE(s.drawCalls, 12) << "one call per level of detail, not per ball";
    }
}
