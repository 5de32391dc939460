// The Showcase scene rendered through the game's own wiring, offscreen, and looked at.
#include "app/sandbox/ShowcaseSwarm.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILayout.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>

namespace {

// Pixels are packed three bytes each, row after row from the top: in a picture 720 wide, At(90, 2)
// points at byte (2 * 720 + 90) * 3 = 4590. At does no range check, and a picture that failed to
// load has zero size and no bytes.
struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * w + x) * 3)]; }
};

// The picture goes through a PNG in the build folder, which is removed once read. The 3 makes
// stb_image deliver RGB whatever channels the file has, so At can count on three bytes a pixel.
Shot Take(engine::Engine& engine, const std::string& name) {
    std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/" + name;
    engine::TakeScreenshot(engine, path);
    Shot s;
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &s.w, &s.h, &n, 3);
    if (px) s.rgb.assign(px, px + s.w * s.h * 3);
    stbi_image_free(px);
    std::remove(path.c_str());
    return s;
}

} // namespace

TEST(Showcase, SkyAboveTrackBelowAndTheMaskCoversAllWhenFullyIn) {
    testkit::GameSession run({.prefs = testkit::BuildPath("showcase_test_prefs.sqlite3"), .removePrefsAtEnd = true, .window = true, .seed = 0});
    engine::Engine& engine = run.engine();
    run.Load("Showcase");
    run.Step(10);

    Shot before = Take(engine, "showcase_before.png");
    // Stops here if the picture did not load, before At would index an empty vector.
    ASSERT_GT(before.w, 0);
    const unsigned char* sky = before.At(before.w / 8, 2);
    EXPECT_GT(sky[2], sky[0] + 60) << "blue sky at the top";
    // In a picture 1280 high this is row 1152 - 40 = 1112. Red must be bright and close to blue,
    // which tells pale ground from blue sky.
    const unsigned char* track = before.At(before.w / 2, before.h * 9 / 10 - 40);
    EXPECT_GT(track[0], 150) << "the pale track below the swarm";
    EXPECT_LT(std::abs(track[0] - track[2]), 60);

    // Tap the button; the mask is fully in 0.3 s later.
    engine::GameObject* button = engine.sceneManager().FindObjectByName("FadeButton");
    ASSERT_NE(button, nullptr);
    engine::Rect r = engine::UILayout::ScreenRectOf(*button);
    run.input().Enqueue(engine::InputEvent::Press(r.x + r.width / 2, r.y + r.height / 2));
    run.input().Enqueue(engine::InputEvent::Release());
    // At 60 steps a second, 24 steps are 0.4 s, a little more than the fade takes.
    run.Step(24);

    Shot covered = Take(engine, "showcase_covered.png");
    // The corners and the centre show that the mask reaches across the screen; the point at 0.9 of
    // the height lies near the pale track sampled before, so it must have gone dark.
    for (auto [fx, fy] : {std::pair{0.05, 0.05}, {0.5, 0.5}, {0.5, 0.9}, {0.95, 0.95}}) {
        const unsigned char* p = covered.At(static_cast<int>(fx * covered.w), static_cast<int>(fy * covered.h));
        EXPECT_LT(p[0], 40) << fx << "," << fy;
        EXPECT_LT(p[2], 50) << fx << "," << fy;
    }
}

TEST(Showcase, AThousandBallFrameKeepsToTheTriangleBudget) {
    testkit::GameSession run({.prefs = testkit::BuildPath("showcase_budget_prefs.sqlite3"), .removePrefsAtEnd = true, .seed = 0});
    engine::Engine& engine = run.engine();
    // Added before Load so that the callback meets the Showcase scene as it loads.
    engine.sceneManager().sceneLoaded.push_back([&](engine::Scene&, engine::LoadSceneMode) {
        if (auto* swarm = engine.sceneManager().FindObjectOfType<app::ShowcaseSwarm>()) swarm->count = 1000;
    });
    run.Load("Showcase");
    run.Step(3);
    auto& render = engine.GetModule<engine::RenderModule>();
    // Shows that the raised count took effect; a small swarm would meet the triangle limit without
    // proving anything.
    EXPECT_GE(render.BuildFrame(engine).items.size(), 1000u);
    for (auto [w, h] : {std::pair{720, 1280}, {1280, 720}}) {
        render.SetScreenSize({float(w), float(h)});
        render.DrawFrame(engine);
        const engine::RenderStats& s = render.renderer().Stats();
        std::printf("%dx%d: %d balls and more in view, %lld triangles in the main pass, %lld in the shadow pass\n", w,
                    h, s.instances, s.triangles, s.shadowTriangles);
        // Both passes share the limit: spread over 1000 balls, 400000 triangles are 400 a ball,
        // main and shadow together.
        EXPECT_LE(s.triangles + s.shadowTriangles, 400000) << w << "x" << h << ": main " << s.triangles << ", shadow "
                                                           << s.shadowTriangles;
        EXPECT_LE(s.drawCalls, 12) << "one call per level of detail, not per ball";
    }
}
