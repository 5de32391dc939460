/*
 * Checks the null device as a simulated clock for sounds: it outputs nothing, yet voices end,
 * pause, loop and compete for channels as time is fed in through Update. Silent clips of chosen
 * lengths stand in for sounds, since only their duration matters. The last test calls
 * ChooseChannel directly, the rule for which channel a new voice gets.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The frame count is rounded because a product such as 0.3 * 44100 may land just under the whole
// number, and cutting it off would lose a frame. In stereo, those 13230 frames need 26460 samples.
std::shared_ptr<const AudioClip> Silence(double seconds, AudioFormat format = {}) {
    auto frames = static_cast<std::size_t>(std::llround(seconds * format.frequency));
    return std::make_shared<const AudioClip>("test", format,
                                             std::vector<std::int16_t>(frames * static_cast<std::size_t>(format.channels)));
}

// Steps a device at a fixed frame time (a float, as the engine's) and counts the frames in
// which the voice is playing.
int FramesPlaying(NullAudioDevice& device, VoiceId voice, float frameTime, int limit = 10000) {
    int frames = 0;
    while (device.IsPlaying(voice) && frames < limit) {
        // Counted before the update, so the frame in which the voice ends is included: 0.12 s at
        // 1/60 s is 7.2 frames and counts as 8.
        ++frames;
        device.Update(frameTime);
    }
    return frames;
}

TEST(NullAudioDevice, PlaysForExactlyTheClipsDuration) {
    struct Case {
        double seconds;
        float frameTime;
        int frames;
    };
    // As a float, 0.02 is slightly too small, so fifteen of them add up to a hair less than 0.3 s.
    // The expected 15 requires the device to take that as the end and not run a sixteenth frame.
    const Case cases[] = {
        {0.3, 0.02f, 15}, {0.2, 0.02f, 10}, {0.5, 1 / 60.0f, 30}, {0.12, 1 / 60.0f, 8},
        {1.4, 0.1f, 14},  {0.25, 0.1f, 3},  // ends 0.05 s into the third frame after the start
    };
    for (const Case& c : cases) {
        NullAudioDevice device;
        device.Update(3.7); // a start in the middle of a session
        VoiceId v = device.Play(Silence(c.seconds), 1, false, 128);
        EXPECT_EQ(FramesPlaying(device, v, c.frameTime), c.frames)
            << c.seconds << " s at " << c.frameTime << " s a frame";
    }
}

TEST(NullAudioDevice, LoopPlaysUntilStopped) {
    NullAudioDevice device;
    VoiceId v = device.Play(Silence(0.1), 1, true, 128);
    // Two seconds, twenty times round the 0.1 s clip.
    for (int i = 1; i <= 100; ++i) device.Update(0.02);
    EXPECT_TRUE(device.IsPlaying(v));
    device.Stop(v);
    EXPECT_FALSE(device.IsPlaying(v));
    EXPECT_FALSE(device.IsPaused(v));
}

TEST(NullAudioDevice, StopAndPauseAndResume) {
    NullAudioDevice device;
    VoiceId v = device.Play(Silence(0.3), 0.5f, false, 128);
    device.Update(0.1);
    device.Pause(v);
    EXPECT_FALSE(device.IsPlaying(v)) << "a paused voice is not playing";
    EXPECT_TRUE(device.IsPaused(v));
    device.Update(5.0); // held: no time passes for it
    device.Resume(v);
    EXPECT_TRUE(device.IsPlaying(v));
    // 0.1 s before the pause plus 0.19 s makes 0.29 s of 0.3 s, so the voice must still be heard
    // for one last 0.01 s.
    device.Update(0.19);
    EXPECT_TRUE(device.IsPlaying(v));
    device.Update(0.01);
    EXPECT_FALSE(device.IsPlaying(v)) << "0.1 s before the pause and 0.2 s after it";

    VoiceId w = device.Play(Silence(1), 1, false, 128);
    device.Stop(w);
    EXPECT_FALSE(device.IsPlaying(w));
    device.Resume(w);
    EXPECT_FALSE(device.IsPlaying(w)) << "a stopped voice does not come back";
}

TEST(NullAudioDevice, FullChannelsGoToTheMoreImportantVoice) {
    NullAudioDevice device(AudioFormat{}, 2);
    auto clip = Silence(1);
    VoiceId a = device.Play(clip, 1, false, 100);
    VoiceId b = device.Play(clip, 1, false, 200);
    // Both channels are taken by priorities 100 and 200, and 201 ranks below both, so Play returns
    // an empty voice.
    EXPECT_FALSE(device.Play(clip, 1, false, 201)) << "less important than everything playing";
    VoiceId c = device.Play(clip, 1, false, 200);
    EXPECT_TRUE(c) << "takes the least important channel when it matters as much";
    EXPECT_FALSE(device.IsPlaying(b));
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_EQ(c.channel, b.channel);
    // A voice id holds more than its channel number, which is how the device tells the replaced
    // voice from its successor on the same channel.
    EXPECT_NE(c, b) << "the old voice is stale, not the new one";
    device.SetVolume(b, 0.1f);
    EXPECT_EQ(device.VolumeOf(c), 1.0f) << "a stale voice cannot touch the channel's new voice";
    // One second ends both voices, so even priority 256 finds a free channel without pushing
    // anything out.
    device.Update(1.0);
    EXPECT_TRUE(device.Play(clip, 1, false, 256)) << "finished voices free their channels";
}

TEST(ChooseChannel, FreeFirstThenLeastImportantOldest) {
    struct Case {
        std::vector<ChannelUse> channels;
        int priority;
        int expected;
    };
    // Each channel lists whether it is taken, its priority and its start order, where a smaller
    // number is older. With priorities 10, 50 and 50, a newcomer at 50 takes index 2, the older of
    // the two at 50; at 51 it gets -1. Even a newcomer at 0 takes index 2 and not the first
    // channel.
    const Case cases[] = {
        {{{true, 0, 1}, {false, 0, 0}, {false, 0, 0}}, 128, 1},
        {{{true, 10, 1}, {true, 50, 3}, {true, 50, 2}}, 50, 2},
        {{{true, 10, 1}, {true, 50, 3}, {true, 50, 2}}, 51, -1},
        {{{true, 10, 1}, {true, 50, 3}, {true, 50, 2}}, 0, 2},
        {{}, 128, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseChannel(c.channels, c.priority), c.expected);
}

} // namespace
} // namespace engine
