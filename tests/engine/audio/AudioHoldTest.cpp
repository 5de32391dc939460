// Holding every sound at once (a paused game) on both devices, and the sound log of started clips.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundLog.h"
#include "engine/audio/StockSounds.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Follows three voices of one 0.12 s clip: a plays, b has a pause of its own, and c starts during
// the hold. The hold and the single pause must be separate states, or the release would wake b as
// well.
TEST(NullAudioHold, HeldVoicesKeepTheirPlaceAndASinglePauseOutlivesTheRelease) {
    NullAudioDevice d;
    auto pop = StockSounds::Generate("pop", d.Format());  // 0.12 s
    VoiceId a = d.Play(pop, 1, false, 128);
    VoiceId b = d.Play(pop, 1, false, 128);
    d.Update(0.05);
    d.Pause(b);
    d.SetAllPaused(true);
    EXPECT_TRUE(d.AllPaused());
    VoiceId c = d.Play(pop, 1, false, 128);  // started while held: waits too
    // Ten seconds would end each of these voices many times over if the hold let time through.
    d.Update(10);
    EXPECT_TRUE(d.IsPlaying(a)) << "a held voice still counts as playing";
    EXPECT_TRUE(d.IsPlaying(c));
    EXPECT_TRUE(d.IsPaused(b));
    d.SetAllPaused(false);
    EXPECT_TRUE(d.IsPaused(b)) << "the release does not undo a pause of its own";
    // Now a stands at 0.05 + 0.06 = 0.11 s and c at 0.06 s, since c began counting only at the
    // release.
    d.Update(0.06);
    EXPECT_TRUE(d.IsPlaying(a)) << "0.11 s of 0.12 s played";
    EXPECT_TRUE(d.IsPlaying(c));
    d.Update(0.02);
    EXPECT_FALSE(d.IsPlaying(a));
    EXPECT_TRUE(d.IsPlaying(c));
    d.Resume(b);
    // b was paused at 0.05 s, so 0.07 s more brings it to exactly 0.12 s, which counts as ended.
    d.Update(0.07);
    EXPECT_FALSE(d.IsPlaying(b));
}

TEST(MixerAudioHold, HeldChannelsWaitForTheRelease) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    auto d = MixerAudioDevice::Open({44100, 2}, 8, why);
    if (!d) GTEST_SKIP() << "no audio driver here: " << why;
    // SDL_mixer marks a pause with SDL's tick count, so a pause in the first millisecond after
    // start-up (tick 0) reads as none.
    std::this_thread::sleep_for(20ms);
    auto pop = StockSounds::Generate("pop", d->Format());  // 0.12 s
    VoiceId a = d->Play(pop, 1, false, 128);
    VoiceId b = d->Play(pop, 1, false, 128);
    d->Pause(b);
    d->SetAllPaused(true);
    VoiceId c = d->Play(pop, 1, false, 128);
    std::this_thread::sleep_for(400ms);  // far more than the clip
    EXPECT_TRUE(d->IsPlaying(a));
    EXPECT_TRUE(d->IsPlaying(c));
    EXPECT_TRUE(d->IsPaused(b));
    d->SetAllPaused(false);
    EXPECT_TRUE(d->IsPaused(b));
    // Real time passes here, so the wait polls up to a deadline. If the release did not work, the
    // checks below would fail instead of the loop hanging.
    auto until = std::chrono::steady_clock::now() + 3s;
    while ((d->IsPlaying(a) || d->IsPlaying(c)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(d->IsPlaying(a)) << "released voices play on to their end";
    EXPECT_FALSE(d->IsPlaying(c));
    EXPECT_TRUE(d->IsPaused(b));
}

// The device has a single channel, so a second start at the same moment can be turned away. The
// log must hold the clips that really started, not each call to Play.
TEST(SoundLog, WritesGameTimeAndClipNameForEachStartedClip) {
    RegisterAudioTypes();
    AudioClips::Reset();
    testing_support::TestContext ctx;
    ctx.engine().AddModule(std::make_unique<AudioModule>(std::make_unique<NullAudioDevice>(AudioFormat{}, 1)));
    const std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/sound-log-test.log";
    {
        // The log lives in its own block so that it is destroyed, and its file finished, before
        // the lines are read back.
        SoundLog log(ctx.engine(), path);
        GameObject& go = ctx.scene().CreateObject("Speaker");
        auto& source = go.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = AudioClips::Find("knock");
        // Thirty frames of 0.02 s put the game clock at 0.600, the time expected on the first
        // line.
        ctx.Step(30, 0.02f);
        source.Play();
        // A second source of lower importance finds the only channel taken: it does not start.
        GameObject& other = ctx.scene().CreateObject("Quiet");
        auto& quiet = other.AddComponent<AudioSource>();
        quiet.playOnAwake = false;
        // A larger number means less important, so this source cannot push out the one already
        // playing.
        quiet.priority = 200;
        quiet.clip = AudioClips::Find("pop");
        quiet.Play();
        // Another 0.6 s outlasts the 0.18 s knock, which frees the channel for boom at 1.200. The
        // refused pop is not queued for later.
        ctx.Step(30, 0.02f);
        source.clip = AudioClips::Find("boom");
        source.Play();
        EXPECT_EQ(log.Lines(), 2);
    }
    std::ifstream in(path);
    std::string a, b, rest;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "0.600 knock");
    EXPECT_EQ(b, "1.200 boom");
    // A third line would mean that the refused start was logged too.
    EXPECT_FALSE(std::getline(in, rest));
    // A log file that cannot be created is reported by the constructor, not at the first sound.
    EXPECT_THROW(SoundLog(ctx.engine(), std::string(SWARMBOWL_BINARY_DIR) + "/no-such-dir/x.log"), EngineError);
}

} // namespace
} // namespace engine
