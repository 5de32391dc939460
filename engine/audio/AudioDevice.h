#pragma once
// Where sounds play: a fixed set of channels, each playing one clip at a time. Two kinds: the
// SDL2_mixer device, and the null device that plays nothing but keeps time exactly as if it did.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// One start of a clip on a channel. Stale once the channel starts another clip; {0, 0} is none.
struct VoiceId {
    std::uint32_t channel = 0;    ///< the device channel it plays on
    std::uint32_t generation = 0; ///< which start on that channel; 0 is none
    /// True for a voice that was started (it may have ended since).
    explicit constexpr operator bool() const { return generation != 0; }
    friend constexpr bool operator==(VoiceId, VoiceId) = default;
};

/// A device. Main thread only. Calls with a stale or empty voice do nothing (or answer false).
class AudioDevice {
public:
    /// Channels of a device unless told otherwise: enough for a burst of pops over music.
    static constexpr int DEFAULT_CHANNELS = 32;
    /// Priority range of a voice: 0 is the most important, 256 the least; 128 is the usual.
    static constexpr int PRIORITY_HIGHEST = 0;
    static constexpr int PRIORITY_LOWEST = 256;

    virtual ~AudioDevice() = default;

    /// The format clips play in; others are converted on first play.
    virtual const AudioFormat& Format() const = 0;
    /// True for the device that plays nothing.
    virtual bool IsNull() const = 0;

    /// Starts `clip` from its beginning at `volume` (0..1), forever when `loop`. With every
    /// channel busy it takes the channel of the least important voice (the oldest among equals)
    /// if that one matters no more than `priority`; otherwise nothing plays and the empty voice
    /// is returned. A null clip plays nothing.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int priority) = 0;
    /// Ends the voice.
    virtual void Stop(VoiceId voice) = 0;
    /// Holds the voice where it is; it keeps its channel.
    virtual void Pause(VoiceId voice) = 0;
    /// Continues a paused voice from where it was held.
    virtual void Resume(VoiceId voice) = 0;
    /// The voice is sounding: started, not at its end, not stopped, not paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// The voice is held by Pause.
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Changes a voice's volume (0..1) while it plays.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Holds every voice (a paused game) or lets them all go on, each from where it was. A held
    /// voice still counts as playing, so nothing hands its source out again while it waits; a
    /// voice paused on its own stays paused on release; voices started while held wait too.
    virtual void SetAllPaused(bool paused) = 0;
    /// True between SetAllPaused(true) and SetAllPaused(false).
    virtual bool AllPaused() const = 0;
    /// Once a frame, before anything plays: `deltaTime` is the engine's unscaled frame time in
    /// seconds, the time that passed since the last call.
    virtual void Update(double deltaTime) = 0;
};

/// What a device knows of one channel when it has to choose one for a new voice.
struct ChannelUse {
    bool busy = false;      ///< playing or paused
    int priority = 128;     ///< of the voice on it
    std::uint64_t started = 0; ///< order in which its voice started
};

/// The channel for a new voice of `priority`: the first free one, else the least important
/// busy one if it matters no more than `priority` (the oldest among equals), else -1.
int ChooseChannel(const std::vector<ChannelUse>& channels, int priority);

/// Opens SDL2_mixer on SDL's audio driver; when that fails (no sound card, a driver that does
/// not open) logs why and gives the null device instead. `format` is the format to ask for.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioFormat format = {}, int channels = AudioDevice::DEFAULT_CHANNELS);

} // namespace engine
