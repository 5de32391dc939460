// Screenshots of every feel item, landscape (1280 x 720) and portrait (540 x 960), each checked
// for the item it is about where the game put it, and left in the build folder as
// feel-<item>-<orientation>.png: the start (progress bar, ball count, drag hint, pause button), a
// gate's popup, a landing squash, the pause menu, the camera shake at the giant pins, the win's
// banner and confetti, the loss's banner.
#include "FeelRun.h"

#include "engine/core/Log.h"
#include "game/feel/Celebration.h"
#include "game/feel/FinishFeel.h"
#include "game/feel/GatePopups.h"
#include "game/feel/LandingSquash.h"
#include "game/feel/PauseController.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using feel_test::FeelRun;
using testing_support::Dark;
using testing_support::Hue;
using testing_support::Measure;
using testing_support::Near;
using testing_support::NotOneColour;
using testing_support::Region;
using testing_support::Shows;
using testing_support::White;

struct Orientation {
    const char* name;
    glm::ivec2 size;
};

// Test names show the orientation, not the struct's bytes.
void PrintTo(const Orientation& o, std::ostream* os) { *os << o.name; }

// The feel's yellow (the level box, the Resume button) and the win title's lighter one.
const testing_support::Tone YELLOW = Hue(43, 12, 0.5f, 0.5f);

class FeelScreenshots : public ::testing::TestWithParam<Orientation> {
protected:
    std::string Prefs() {
        std::string path = testkit::BuildPath(std::string("feel_shots_") + GetParam().name + ".sqlite3");
        std::remove(path.c_str());
        return path;
    }
    std::string File(const char* item) { return std::string("feel-") + item + "-" + GetParam().name + ".png"; }
    template <class T> T& Find(FeelRun& run) { return *run.engine().sceneManager().FindObjectOfType<T>(true); }
    // The shot, stopping the test when it is not a picture at all.
    testkit::Shot Take(FeelRun& run, const char* item) {
        testkit::Shot shot = run.Shot(File(item));
        EXPECT_TRUE(NotOneColour(shot.image)) << shot.path;
        return shot;
    }
    // A dark banner or pill of the feel's interface, with text of `ink` on it.
    static void ExpectPanelWithText(FeelRun& run, const testkit::Shot& shot, const char* panel, const char* text,
                                    const testing_support::Tone& ink, float minInk) {
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, panel), Dark(110), 0.35f)) << panel << " in " << shot.path;
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, text), ink, minInk, 0.8f)) << text << " in " << shot.path;
    }
};

TEST_P(FeelScreenshots, EveryItemOfAWonRun) {
    engine::LogCapture log;
    FeelRun run(Prefs(), GetParam().size);
    auto steer = [&] { run.Steer(); };
    run.Step(20);
    {
        testkit::Shot shot = Take(run, "start");
        testkit::ExpectSwarmShown(run, shot);
        testkit::ExpectCountLabelOverSwarm(run, shot);
        testkit::ExpectNextGatesShown(run, shot);
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, "FeelHud/Progress/Current"), YELLOW, 0.5f)) << "the level's box";
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, "FeelHud/Progress/Next"), Dark(110), 0.5f)) << "the next level's box";
        ExpectPanelWithText(run, shot, "FeelHud/DragHint/Label", "FeelHud/DragHint/Label/Text", White(), 0.03f);
        ExpectPanelWithText(run, shot, "FeelHud/Pause/Button", "FeelHud/Pause/Button/Label", White(), 0.012f);
        EXPECT_TRUE(shot.Drew("Drag to steer"));
    }

    auto& popups = Find<GatePopups>(run);
    ASSERT_TRUE(run.RunUntil([&] { return !popups.Texts().empty(); }, 60 * 10, steer)) << "the first gate fires";
    run.Step(12);
    {
        testkit::Shot shot = Take(run, "gate");
        // "+10" rising in green over the gate it came from.
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, "FeelHud/GatePopups/Popup"), Hue(120, 20, 0.4f, 0.6f), 0.04f, 0.8f));
        EXPECT_TRUE(shot.Drew(popups.Texts().front()));
        testkit::ExpectCountLabelOverSwarm(run, shot);
    }

    auto& squash = Find<LandingSquash>(run);
    ASSERT_TRUE(run.RunUntil([&] { return squash.Squashing() > 3; }, 60 * 10, steer)) << "the swarm lands from the trampoline";
    run.Step(1);
    {
        testkit::Shot shot = Take(run, "landing");
        testkit::ExpectSwarmShown(run, shot);
        testkit::ExpectCountLabelOverSwarm(run, shot);
    }

    auto& pause = Find<PauseController>(run);
    run.Release();
    run.Step();
    pause.OpenMenu();
    run.Step(2);
    {
        testkit::Shot shot = Take(run, "pause");
        auto ui = [&](const char* path) { return testkit::UIRegion(run, path); };
        const auto pale = Near({246, 243, 236}, 20);
        EXPECT_TRUE(Shows(shot.image, ui("FeelHud/Pause/Menu/Panel"), pale, 0.3f)) << "the pale panel about the buttons";
        EXPECT_TRUE(Shows(shot.image, ui("FeelHud/Pause/Menu/Panel/Title"), pale, 0.6f)) << "the title on it";
        EXPECT_TRUE(Shows(shot.image, ui("FeelHud/Pause/Menu/Panel/Title"), Dark(90), 0.03f, 0.8f)) << "Paused";
        EXPECT_TRUE(Shows(shot.image, ui("FeelHud/Pause/Menu/Panel/Resume"), YELLOW, 0.5f)) << "Resume";
        EXPECT_TRUE(Shows(shot.image, ui("FeelHud/Pause/Menu/Panel/MainMenu"), Dark(80), 0.5f)) << "Main menu";
        // The play screen stays behind the menu, dimmed: the top of the sky is dark now.
        const Region top{0, 0, shot.image.width, shot.image.height / 20};
        EXPECT_LT(Measure(shot.image, top).meanBrightness, 90) << testing_support::Describe(shot.image, top);
        EXPECT_TRUE(shot.Drew("Resume"));
    }
    pause.Resume();

    auto& finish = Find<FinishFeel>(run);
    ASSERT_TRUE(run.RunUntil([&] { return finish.Phase() >= 1; }, 60 * 25, steer)) << "the swarm reaches the finish";
    run.Release();
    ASSERT_TRUE(run.RunUntil([&] { float a = run.ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10));
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return finish.Shakes() > 0; }, 60 * 6)) << "the giant ball hits the giant pins";
    run.Step(4);
    {
        testkit::Shot shot = Take(run, "shake");
        testkit::ExpectGiantBallShown(run, shot);
        testkit::ExpectGiantPinsShown(run, shot, 3);
    }

    auto& celebration = Find<Celebration>(run);
    ASSERT_TRUE(run.RunUntil([&] { return celebration.Outcome() == 1; }, 60 * 8)) << "won";
    run.Step(20);
    {
        testkit::Shot shot = Take(run, "win");
        ExpectPanelWithText(run, shot, "FeelHud/Celebration/Win", "FeelHud/Celebration/Win/Title", Hue(46, 12, 0.5f, 0.6f), 0.06f);
        EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, "FeelHud/Celebration/Win/Detail"), White(), 0.03f, 0.8f));
        EXPECT_TRUE(shot.Drew("Level complete"));
        // Confetti under the banner, in the middle of the screen: vivid cyan to green flecks,
        // which neither the sky, the track nor the finish have (about 1.4 % landscape, 3.9 % portrait).
        const Region banner = testkit::UIRegion(run, "FeelHud/Celebration/Win");
        const int w = shot.image.width;
        const Region below{w / 4, banner.y + banner.height, w / 2, shot.image.height - banner.y - banner.height};
        EXPECT_TRUE(Shows(shot.image, below, Hue(160, 38, 0.45f, 0.7f), 0.004f)) << "confetti";
    }
    EXPECT_EQ(finish.Shakes(), 1) << "the giant pins were hit once, shaken once";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_P(FeelScreenshots, TheLoss) {
    FeelRun run(Prefs(), GetParam().size);
    run.RunUntil([&] { return run.swarm().GetAveragePosition().z > 20; }, 60 * 5, [&] { run.Steer(); });
    run.swarm().SetBallsAmount(0);
    ASSERT_TRUE(run.RunUntil([&] { return Find<Celebration>(run).Outcome() == -1; }, 10));
    run.Step(40);
    testkit::Shot shot = Take(run, "loss");
    ExpectPanelWithText(run, shot, "FeelHud/Celebration/Lose", "FeelHud/Celebration/Lose/Title", Hue(216, 12, 0.2f, 0.7f), 0.035f);
    EXPECT_TRUE(Shows(shot.image, testkit::UIRegion(run, "FeelHud/Celebration/Lose/Detail"), White(), 0.03f, 0.8f));
    EXPECT_TRUE(shot.Drew("Try again"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, FeelScreenshots,
                         ::testing::Values(Orientation{"landscape", {1280, 720}}, Orientation{"portrait", {540, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
