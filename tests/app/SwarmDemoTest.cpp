// The SwarmDemo track played headless by a scripted finger, through the game's own wiring: the
// steering takes the better gate of each pair, the swarm jumps the pit, merges and is shot straight.
// The input it gives is recorded into the build folder, so `swarmbowl --headless --scene SwarmDemo
// --input build/<preset>/swarm-demo.input` replays the same run; four screenshots of it go there too.
#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/FPSDisplay.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/demo/SwarmDemoDirector.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using engine::InputEvent;

constexpr float FRAME = 1.0f / 60;

// Where the swarm should be along the track: the left gate of the first two pairs, the right one
// of the third, then the centre.
float TargetX(float z) {
    if (z < 40) return 0;
    if (z < 90) return -5.5f;
    if (z < 100) return 0;
    if (z < 116) return 5.5f;
    return 0;
}

struct DemoRun {
    explicit DemoRun(bool window, const std::string& record = {}) {
        app::RegisterAllTypes();
        app::Options options;
        options.headless = !window;
        options.recordFile = record;
        options.prefsFile = std::string(SWARMBOWL_BINARY_DIR) + "/swarm_demo_test_prefs.sqlite3";
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.headless = !window;
        config.seed = 7;
        engine = std::make_unique<engine::Engine>(config);
        app::AddEngineModules(*engine, options);
        input = &engine->GetModule<engine::InputModule>();
        engine->sceneManager().LoadScene("SwarmDemo");
        Step();
    }
    void Step() { engine->Step(FRAME); }
    SwarmController& swarm() { return *engine->sceneManager().FindObjectOfType<SwarmController>(); }
    SwarmDemoDirector& director() { return *engine->sceneManager().FindObjectOfType<SwarmDemoDirector>(); }

    // One frame of the finger: held down on the middle of the screen, dragged towards the target.
    void Steer() {
        const auto& balls = swarm().Balls();
        if (balls.empty() || !balls.front()) return;
        engine::Vector3 c = swarm().GetAveragePosition();
        float error = TargetX(c.z + 6) - c.x;  // look a little ahead: steering takes time
        int width = input->State().ScreenWidth();
        if (!held) {
            fingerX = width * 0.5f;
            input->Enqueue(InputEvent::Press(fingerX, 900));
            held = true;
            return;
        }
        // Units per physics step = pixels × frame time ÷ width × 560; aim to close the gap in ~0.2 s.
        float pixels = std::clamp(error / 10.0f / (FRAME / width * 560), -40.0f, 40.0f);
        if (fingerX + pixels < 10 || fingerX + pixels > width - 10) {  // out of room: lift and grab again
            input->Enqueue(InputEvent::Release());
            held = false;
            return;
        }
        fingerX += pixels;
        input->Enqueue(InputEvent::Move(fingerX, 900));
    }
    void Tap() {
        input->Enqueue(InputEvent::Press(360, 640));
        Step();
        input->Enqueue(InputEvent::Release());
        Step();
    }
    // Runs frames until `done` or `limit` frames, calling `each` before every frame.
    bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (each) each();
            Step();
        }
        return done();
    }
    float ShootDir() {
        auto& values = Orvane::Helpers::FPSDisplay::customValues();
        auto it = values.find("SHOOT DIR");
        return it == values.end() ? -1 : std::stof(it->second.value);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::InputModule* input = nullptr;
    bool held = false;
    float fingerX = 0;
};

TEST(SwarmDemo, AGoodLineGrowsTheSwarmJumpsThePitAndKnocksTheGiantPins) {
    engine::LogCapture log;
    Orvane::Helpers::FPSDisplay::ResetForTests();
    DemoRun run(false, std::string(SWARMBOWL_BINARY_DIR) + "/swarm-demo.input");
    SwarmDemoDirector& director = run.director();
    ASSERT_TRUE(run.RunUntil([&] { return director.BallsAtFinish() >= 0; }, 60 * 20, [&] { run.Steer(); }))
        << "the swarm reaches the finish";
    if (run.held) run.input->Enqueue(InputEvent::Release());
    std::vector<std::string> expected = {"Piece2/Gates/GateL +10: 11 balls",
                                         "Piece3/Gates/GateL x3: 33 balls",
                                         "Piece4/Gates/GateR +15: 48 balls"};
    EXPECT_EQ(director.Gates(), expected);
    EXPECT_GT(director.BallsAtFinish(), 30) << "the pit, the obstacles and the pins cost a few, not most";
    EXPECT_LE(director.BallsAtFinish(), 48);

    // Tap when the swinging arrow points straight ahead.
    ASSERT_TRUE(run.RunUntil([&] { float a = run.ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10)) << "the arrow swings";
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return log.Contains("SwarmDemo: the run won"); }, 60 * 8)) << "won after the shot";
    auto summary = director.Summary();
    ASSERT_FALSE(summary.empty());
    int knocked = 0, all = 0;
    ASSERT_EQ(std::sscanf(summary.back().c_str(), "giant pins knocked: %d/%d", &knocked, &all), 2) << summary.back();
    EXPECT_EQ(all, 10);
    EXPECT_GE(knocked, 5) << "a straight shot at a full-size ball knocks most of them";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(SwarmDemo, ScreenshotsOfTheGateTheJumpTheMergeAndTheAim) {
    Orvane::Helpers::FPSDisplay::ResetForTests();
    DemoRun run(true);
    auto shot = [&](const char* name) {
        std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/" + name;
        engine::TakeScreenshot(*run.engine, path);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        EXPECT_NE(px, nullptr) << path;
        stbi_image_free(px);
    };
    auto z = [&] { return run.swarm().GetAveragePosition().z; };
    auto steer = [&] { run.Steer(); };
    ASSERT_TRUE(run.RunUntil([&] { return z() > 52; }, 60 * 10, steer));
    shot("swarm-demo-1-gate.png");
    ASSERT_TRUE(run.RunUntil([&] {
        for (const auto& b : run.swarm().Balls())
            if (b && b->position().y > 3) return true;
        return false;
    }, 60 * 10, steer));
    shot("swarm-demo-2-jump.png");
    ASSERT_TRUE(run.RunUntil([&] { return run.director().BallsAtFinish() >= 0; }, 60 * 10, steer));
    if (run.held) run.input->Enqueue(InputEvent::Release());
    for (int i = 0; i < 45; ++i) run.Step();
    shot("swarm-demo-3-merge.png");
    ASSERT_TRUE(run.RunUntil([&] { return run.ShootDir() >= 0; }, 60 * 10));
    for (int i = 0; i < 20; ++i) run.Step();
    shot("swarm-demo-4-aim.png");
}

} // namespace
