// Screenshots of every feel item in an offscreen window, landscape (the default 1280 x 720) and
// portrait (540 x 960), written into the build folder as feel-<item>-<orientation>.png: the start
// (progress bar, ball count, drag hint, pause button), a gate's popup, a landing squash, the pause
// menu, the camera shake at the giant pins, the win's banner and confetti, the loss's banner.
#include "FeelRun.h"

#include "engine/core/Log.h"
#include "game/feel/Celebration.h"
#include "game/feel/FinishFeel.h"
#include "game/feel/GatePopups.h"
#include "game/feel/LandingSquash.h"
#include "game/feel/PauseController.h"
#include "game/feel/SwarmCountLabel.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using feel_test::FeelRun;

struct Orientation {
    const char* name;
    glm::ivec2 size;
};

// Test names show the orientation, not the struct's bytes.
void PrintTo(const Orientation& o, std::ostream* os) { *os << o.name; }

class FeelScreenshots : public ::testing::TestWithParam<Orientation> {
protected:
    std::string Prefs() {
        std::string path = testkit::BuildPath(std::string("feel_shots_") + GetParam().name + ".sqlite3");
        std::remove(path.c_str());
        return path;
    }
    std::string File(const char* item) { return std::string("feel-") + item + "-" + GetParam().name + ".png"; }
    template <class T> T& Find(FeelRun& run) { return *run.engine().sceneManager().FindObjectOfType<T>(true); }
};

TEST_P(FeelScreenshots, EveryItemOfAWonRun) {
    engine::LogCapture log;
    FeelRun run(Prefs(), GetParam().size);
    auto steer = [&] { run.Steer(); };
    run.Step(20);
    run.Shot(File("start"));

    auto& popups = Find<GatePopups>(run);
    ASSERT_TRUE(run.RunUntil([&] { return !popups.Texts().empty(); }, 60 * 10, steer)) << "the first gate fires";
    run.Step(12);
    run.Shot(File("gate"));

    auto& squash = Find<LandingSquash>(run);
    ASSERT_TRUE(run.RunUntil([&] { return squash.Squashing() > 3; }, 60 * 10, steer)) << "the swarm lands from the trampoline";
    run.Step(1);
    run.Shot(File("landing"));

    auto& pause = Find<PauseController>(run);
    run.Release();
    run.Step();
    pause.OpenMenu();
    run.Step(2);
    run.Shot(File("pause"));
    pause.Resume();

    auto& finish = Find<FinishFeel>(run);
    ASSERT_TRUE(run.RunUntil([&] { return finish.Phase() >= 1; }, 60 * 25, steer)) << "the swarm reaches the finish";
    run.Release();
    ASSERT_TRUE(run.RunUntil([&] { float a = run.ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10));
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return finish.Shakes() > 0; }, 60 * 6)) << "the giant ball hits the giant pins";
    run.Step(4);
    run.Shot(File("shake"));

    auto& celebration = Find<Celebration>(run);
    ASSERT_TRUE(run.RunUntil([&] { return celebration.Outcome() == 1; }, 60 * 8)) << "won";
    run.Step(20);
    run.Shot(File("win"));
    EXPECT_EQ(finish.Shakes(), 1) << "the giant pins were hit once, shaken once";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_P(FeelScreenshots, TheLoss) {
    FeelRun run(Prefs(), GetParam().size);
    run.RunUntil([&] { return run.swarm().GetAveragePosition().z > 20; }, 60 * 5, [&] { run.Steer(); });
    run.swarm().SetBallsAmount(0);
    ASSERT_TRUE(run.RunUntil([&] { return Find<Celebration>(run).Outcome() == -1; }, 10));
    run.Step(40);
    run.Shot(File("loss"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, FeelScreenshots,
                         ::testing::Values(Orientation{"landscape", {1280, 720}}, Orientation{"portrait", {540, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
