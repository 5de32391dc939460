/*
 * Drives AudioSource components through whole engine frames and watches isPlaying to see when
 * sounds start and end. The fixture registers the component types, resets the clips and adds an
 * AudioModule, whose default device is the null one, so sound time moves only with stepped frames
 * and lengths can be counted exactly. The last test leaves the module out to see how a source
 * behaves without it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Errors.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float FRAME = 0.02f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        AudioClips::Reset();
        ctx.engine().AddModule(std::make_unique<AudioModule>());
        ctx.Step(1, FRAME);
    }

    // The clip is assigned after AddComponent, when the source on this active object is already
    // awake, so the tests start it with Play themselves.
    AudioSource& NewSource(const char* clipName, bool loop = false) {
        GameObject& go = ctx.scene().CreateObject("Speaker");
        auto& source = go.AddComponent<AudioSource>();
        source.clip = AudioClips::Find(clipName);
        source.loop = loop;
        return source;
    }

    // Frames stepped until the source stops (at most `limit`).
    int FramesUntilSilent(AudioSource& source, int limit = 1000) {
        int frames = 0;
        // The limit ends the count for a source that loops or never stops.
        while (source.isPlaying() && frames < limit) {
            ctx.Step(1, FRAME);
            ++frames;
        }
        return frames;
    }

    testing_support::TestContext ctx;
};

TEST_F(AudioSourceTest, PlaysForExactlyItsClipOnTheNullDevice) {
    EXPECT_TRUE(ctx.engine().GetModule<AudioModule>().device().IsNull());
    AudioSource& pop = NewSource("pop"); // 0.12 s: six frames of 0.02 s
    pop.Play();
    EXPECT_EQ(FramesUntilSilent(pop), 6);
    // Game time stopped does not stop sounds: they run on unscaled time.
    AudioSource& boom = NewSource("boom"); // 1.4 s: seventy frames
    // With game time at zero, a device driven by scaled time would never finish boom, and the
    // count would run to its limit of 1000.
    ctx.engine().time().SetTimeScale(0);
    boom.Play();
    EXPECT_EQ(FramesUntilSilent(boom), 70);
}

TEST_F(AudioSourceTest, LoopStopPauseAndRestart) {
    AudioSource& hum = NewSource("knock", true);
    hum.Play();
    ctx.Step(100, FRAME); // ten times the clip
    EXPECT_TRUE(hum.isPlaying());
    hum.Pause();
    EXPECT_FALSE(hum.isPlaying()) << "paused counts as not playing";
    ctx.Step(5, FRAME);
    hum.UnPause();
    EXPECT_TRUE(hum.isPlaying());
    hum.Stop();
    EXPECT_FALSE(hum.isPlaying());

    AudioSource& pop = NewSource("pop");
    pop.Play();
    // Four frames use up 0.08 s of the 0.12 s clip. The second Play must give six more frames; a
    // clip that merely went on would end after two.
    ctx.Step(4, FRAME);
    pop.Play(); // starts over
    EXPECT_EQ(FramesUntilSilent(pop), 6);
}

TEST_F(AudioSourceTest, ActivationStopsAndPlayOnAwakeReplays) {
    AudioSource& s = NewSource("chargeup");
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "deactivating silences the source";
    {
        LogCapture log;
        // Play on an inactive object warns instead of throwing, so a badly timed call does not
        // break the caller.
        s.Play();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(log.Contains("AudioSource on Speaker: cannot play while inactive or disabled", LogLevel::Warning));
    }
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake is on by default";
    s.playOnAwake = false;
    // Disabling stops the sound, and enabling would start it again if playOnAwake were still on.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());

    // Find gives no clip for an unknown name, and Play accepts that silently. Scene data naming an
    // unknown clip throws instead, as the next test shows.
    AudioSource& none = NewSource("nothing such");
    none.Play(); // no clip: nothing, quietly
    EXPECT_FALSE(none.isPlaying());
}

TEST_F(AudioSourceTest, SceneDataNamesClips) {
    ctx.LoadText(R"({"objects": [{"name": "Jukebox", "components": [
        {"type": "AudioSource", "clip": "whoosh", "volume": 0.5, "loop": true, "priority": 10, "spatialBlend": 0}]}]})");
    ctx.Step(1, FRAME);
    auto* jukebox = ctx.scenes().FindObjectByName("Jukebox");
    // An assertion, since the following lines go through the pointer.
    ASSERT_TRUE(jukebox);
    auto* s = jukebox->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip, AudioClips::Find("whoosh"));
    EXPECT_EQ(s->priority, 10);
    EXPECT_TRUE(s->isPlaying()) << "played on awake";

    try {
        // Clip names are case-sensitive: "Pop" is refused although "pop" exists, and the message
        // lists the valid names to help whoever edits the scene.
        ctx.LoadText(R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "Pop"}]}]})", "Bad");
        ADD_FAILURE() << "an unknown clip must be refused";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "\"Pop\" is not a sound clip; known clips: boom, chargeup, knock, pop, whoosh"),
                  std::string::npos)
            << e.what();
    }
}

// Without an AudioModule there is no device to play on. Play reports that as an error, while
// isPlaying and Stop stay usable, so a source can be shut down in an engine that has no sound.
TEST(AudioSourceWithoutModule, PlayFailsClearlyAndNothingPlays) {
    RegisterAudioTypes();
    testing_support::TestContext ctx;
    GameObject& go = ctx.scene().CreateObject("Speaker");
    auto& s = go.AddComponent<AudioSource>();
    s.clip = AudioClips::Find("pop");
    EXPECT_THROW(s.Play(), InvalidOperation);
    EXPECT_FALSE(s.isPlaying());
    s.Stop(); // harmless
}

} // namespace
} // namespace engine
