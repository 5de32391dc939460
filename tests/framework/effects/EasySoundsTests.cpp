/*
 * Checks a component that plays named clips through pooled audio sources, each on a child object
 * of its own. The fixture fills the clip registry with two silent clips and adds the audio module,
 * and Make loads the definitions and steps one frame. Play then sets up a source, and later steps
 * return to the pool those that no longer play. The tests cover reuse order, loops and pauses,
 * repeated names and failure messages.
 */
#include "framework/effects/EasySounds.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "framework/effects/EffectsTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::EasySounds;

constexpr float FRAME = 0.02f;

// A silent mono clip of `seconds`.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
    // The low rate keeps the clips tiny while their length stays exact: 0.1 s is 100 samples and
    // 1.0 s is 1000.
    engine::AudioFormat format{1000, 1};
    return std::make_shared<const engine::AudioClip>(
        name, format, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * format.frequency), 0));
}

class EasySoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        Orvane::RegisterEffectsTypes();
        // The clip registry is static and outlives a test, so it is emptied before the clips are
        // added and again in TearDown.
        engine::AudioClips::Reset();
        engine::AudioClips::Add(Clip("beep", 0.1));
        engine::AudioClips::Add(Clip("long", 1.0));
        ctx.engine().AddModule(std::make_unique<engine::AudioModule>());
    }
    void TearDown() override { engine::AudioClips::Reset(); }

    EasySounds& Make(const std::string& definitions) {
        engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "Sounds", "components": [
            {"type": "EasySounds", "clipDefinitions": )" + definitions + "}]}]}");
        ctx.Step(1, FRAME);
        return *s.FindByPath("Sounds")->GetComponent<EasySounds>();
    }
    // Turns seconds into the nearest whole number of steps: 0.2 s is 10.
    void Run(float seconds) { ctx.Step(int(std::lround(seconds / FRAME)), FRAME); }

    testing_support::TestContext ctx;
};

TEST_F(EasySoundsTest, EndedSoundsGoBackAndTheLastReturnedIsReusedFirst) {
    EasySounds& sounds = Make(R"([{"name": "pop", "clip": "beep", "priority": 7}])");
    std::vector<engine::AudioSource*> played;
    // No step runs between the three plays, so none can have been returned and each needs a new
    // child.
    for (int i = 0; i < 3; ++i) played.push_back(&sounds.Play("pop"));
    EXPECT_EQ(sounds.transform().childCount(), 3);
    engine::AudioSource& first = *played[0];
    EXPECT_EQ(first.priority, 7);
    EXPECT_EQ(first.spatialBlend, 0);
    EXPECT_FALSE(first.playOnAwake);
    EXPECT_EQ(first.clip->Name(), "beep");
    ctx.Step(1, FRAME);
    EXPECT_EQ(sounds.PlayingInstances().size(), 3u);

    // Twice the length of the clip, so all three have ended. They go back in the order they were
    // played, which leaves the third on top.
    Run(0.2f);
    EXPECT_TRUE(sounds.PlayingInstances().empty());
    EXPECT_EQ(sounds.IdleCount("pop"), 3);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(&sounds.Play("pop"), played[2]);
    EXPECT_TRUE(played[2]->isPlaying());
    EXPECT_EQ(sounds.transform().childCount(), 3);
}

TEST_F(EasySoundsTest, ALoopPlaysUntilPausedAndEveryPlaySetsVolumeAndLoopAnew) {
    EasySounds& sounds = Make(R"([{"name": "hum", "clip": "beep"}])");
    engine::AudioSource& looping = sounds.Play("hum", 0.3f, true);
    // Ten times the clip's length: a sound that did not loop would have gone back long before.
    Run(1);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_EQ(sounds.IdleCount("hum"), 0) << "a loop is never returned while it plays";
    looping.Pause();
    ctx.Step(1, FRAME);
    EXPECT_EQ(sounds.IdleCount("hum"), 1) << "paused counts as not playing";

    // Called with the defaults, so the 0.3 volume and the loop flag of the previous use must both
    // be overwritten on the reused source.
    engine::AudioSource& again = sounds.Play("hum");
    EXPECT_EQ(&again, &looping);
    EXPECT_EQ(again.volume, 1);
    EXPECT_FALSE(again.loop);
    // Equal bounds leave a single possible value, which makes a random volume exact.
    EXPECT_EQ(sounds.PlayRandomVolume("hum", 0.25f, 0.25f).volume, 0.25f);
}

// A repeated name is no error here: the last definition supplies both the clip and the priority.
TEST_F(EasySoundsTest, ALaterDefinitionOfANameReplacesTheEarlierOne) {
    EasySounds& sounds = Make(R"([{"name": "hit", "clip": "beep", "priority": 10},
                                  {"name": "hit", "clip": "long", "priority": 20}])");
    engine::AudioSource& source = sounds.Play("hit");
    EXPECT_EQ(source.clip->Name(), "long");
    EXPECT_EQ(source.priority, 20);
}

TEST_F(EasySoundsTest, FailuresCarryTheirMessagesAndChangeNothing) {
    EasySounds& sounds = Make(R"([{"name": "pop", "clip": "beep"}])");
    // Runs f and gives the text of its EngineError, or a fixed phrase when nothing was thrown, so
    // a missing failure shows up as an ordinary mismatch. Other exception types pass through and
    // fail the test.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const engine::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([&] { sounds.Play("Pop"); }), "No sound exists: Pop");
    EXPECT_EQ(message([&] { sounds.PlayRandomVolume("nope", 0, 1); }), "No sound exists: nope");
    // Neither failed call left a source behind, so the name is looked up before a child is made.
    EXPECT_EQ(sounds.transform().childCount(), 0);
    EXPECT_TRUE(sounds.PlayingInstances().empty());

    EXPECT_EQ(&EasySounds::FindInstance("Sounds"), &sounds);
    EXPECT_EQ(message([] { EasySounds::FindInstance("Nowhere"); }), "No EasySounds named Nowhere");
    ctx.scene().CreateObject("Bare");
    EXPECT_EQ(message([] { EasySounds::FindInstance("Bare"); }), "No EasySounds component on Bare");
}

} // namespace
