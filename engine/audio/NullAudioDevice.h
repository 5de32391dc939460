#pragma once
// The device of headless runs and machines without sound: it plays nothing, but a voice is
// playing for exactly its clip's duration of the time the frame loop gives it (the engine's
// unscaled frame time: time scale and pauses of the game do not stretch a sound, and a headless
// run at a fixed frame time gives the same answers on every run, unlike a wall clock).
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A silent device with the channel rules of the real one.
class NullAudioDevice : public AudioDevice {
public:
    /// Tolerance when comparing played time with a clip's length, below one sample: frame times
    /// are floats (0.02 is 0.0199999996), and ten of them must still end a 0.2 s clip.
    static constexpr double TIME_EPSILON = 1e-5;

    explicit NullAudioDevice(AudioFormat format = {}, int channels = DEFAULT_CHANNELS);

    const AudioFormat& Format() const override { return format_; }
    bool IsNull() const override { return true; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int priority) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetAllPaused(bool paused) override;
    bool AllPaused() const override { return allPaused_; }
    /// Advances the clock; voices that reached their end free their channels.
    void Update(double deltaTime) override;

    /// Seconds of clock since the device was made (the sum of every Update's time, in double).
    double Now() const { return now_; }
    /// The volume a voice plays at (0 for none), for tests.
    float VolumeOf(VoiceId voice) const;

private:
    enum class State { FREE, PLAYING, PAUSED, STOPPED };
    struct Channel {
        std::uint32_t generation = 0;
        State state = State::FREE;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        int priority = 128;
        std::uint64_t started = 0;
        double playedBefore = 0; ///< seconds played before the last resume
        double resumedAt = 0;    ///< clock when it last started or resumed
    };

    const Channel* Find(VoiceId voice) const;
    Channel* Find(VoiceId voice);
    double Played(const Channel& c) const;
    bool Ended(const Channel& c) const;

    AudioFormat format_;
    std::vector<Channel> channels_;
    double now_ = 0;
    bool allPaused_ = false; ///< the clock stands still while set
    std::uint64_t starts_ = 0;
    std::vector<ChannelUse> uses_; ///< scratch of Play, one entry per channel
};

} // namespace engine
