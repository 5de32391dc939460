#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/StockSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A real mixer on SDL's dummy driver, whose time passes for real (a sound card is not needed,
// and the machine's own driver is not asked: ALSA fails on these machines).
class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string why;
        device = MixerAudioDevice::Open({44100, 2}, 8, why);
        if (!device) GTEST_SKIP() << "no audio driver here: " << why;
    }

    // Waits (up to a generous limit, this is not a timing test) for the voice to end.
    bool EndsWithin(VoiceId v, std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (device->IsPlaying(v)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, AClipPlaysAndEnds) {
    EXPECT_FALSE(device->IsNull());
    auto pop = StockSounds::Generate("pop", device->Format());
    VoiceId v = device->Play(pop, 1, false, 128);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_TRUE(EndsWithin(v, 3000ms));
    // A clip in another format is converted on its first play.
    auto other = StockSounds::Generate("knock", {22050, 1});
    VoiceId w = device->Play(other, 0.5f, false, 128);
    EXPECT_TRUE(device->IsPlaying(w));
    EXPECT_TRUE(EndsWithin(w, 3000ms));
}

TEST_F(MixerAudioDeviceTest, LoopPauseAndStop) {
    auto pop = StockSounds::Generate("pop", device->Format());
    VoiceId v = device->Play(pop, 1, true, 128);
    std::this_thread::sleep_for(400ms); // more than three times the clip
    EXPECT_TRUE(device->IsPlaying(v));
    device->Pause(v);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_TRUE(device->IsPaused(v));
    device->Resume(v);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(v);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_FALSE(device->IsPaused(v));
}

TEST_F(MixerAudioDeviceTest, ChunksGoWithTheirClips) {
    auto boom = StockSounds::Generate("boom", device->Format());
    VoiceId v = device->Play(boom, 1, false, 128);
    boom.reset(); // the caller lets go while the mixer still reads the samples
    device->Update(0.02);
    EXPECT_EQ(device->ChunkCount(), 1u);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(v);
    device->Update(0.02);
    EXPECT_EQ(device->ChunkCount(), 0u);

    auto kept = StockSounds::Generate("pop", {22050, 1}); // played through a conversion
    device->Stop(device->Play(kept, 1, false, 128));
    device->Update(0.02);
    EXPECT_EQ(device->ChunkCount(), 1u) << "still held by its owner";
    kept.reset();
    device->Update(0.02);
    EXPECT_EQ(device->ChunkCount(), 0u);
}

// The machine's own driver: on these machines ALSA finds no card and, left alone, prints eight
// "ALSA lib" lines of its own; a machine with a sound card opens it and prints nothing either.
TEST(MixerAudioDeviceLibraries, TheSystemDriverPrintsNothingOfItsOwn) {
    const char* kept = std::getenv("SDL_AUDIODRIVER");
    std::string saved = kept ? kept : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    std::string why;
    auto device = MixerAudioDevice::Open({44100, 2}, 8, why);
    device.reset();
    std::string err = testing::internal::GetCapturedStderr();
    if (kept) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

} // namespace
} // namespace engine
