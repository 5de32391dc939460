#pragma once
// AudioSource: a component that plays one clip on the engine's audio device.
#include "engine/data/Range.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioModule;

/// Plays `clip`. Needs the engine's AudioModule. Sounds are two-dimensional: `spatialBlend` is
/// kept for the data, but nothing is positioned (the game only plays flat sounds).
/// Deactivating the object or disabling the source stops it; enabling it again plays it again
/// when `playOnAwake` is set.
class AudioSource : public Component {
public:
    /// The clip to play, shared with the clip library; none plays nothing.
    std::shared_ptr<const AudioClip> clip;
    /// Loudness 0..1, taken at Play (use SetVolume to change a playing sound).
    float volume = 1;
    /// Play the clip over and over until stopped; taken at Play.
    bool loop = false;
    /// 0 most important .. 256 least; when every channel is busy the least important sound
    /// gives way. Usually 128.
    int priority = 128;
    static constexpr Range PRIORITY_RANGE{0, 256};
    /// 0 two-dimensional .. 1 fully positional; kept but not applied (see the class comment).
    float spatialBlend = 0;
    /// Start playing by itself each time the source becomes enabled and active.
    bool playOnAwake = true;

    /// Plays the clip from its beginning (a playing or paused sound starts over). Does nothing
    /// without a clip; logs a warning and does nothing while the source is inactive or disabled.
    /// InvalidOperation when the engine has no AudioModule.
    void Play();
    /// Ends the sound.
    void Stop();
    /// Holds the sound where it is; isPlaying() is false until UnPause.
    void Pause();
    /// Continues a paused sound.
    void UnPause();
    /// The sound is audible: started, not at its end, not stopped, not paused.
    bool isPlaying() const;
    /// Sets `volume` and applies it to the playing sound.
    void SetVolume(float value);

    /// Plays when `playOnAwake` is set and there is a clip.
    void OnEnable() override;
    /// Stops the sound: an inactive source is silent.
    void OnDisable() override;

private:
    AudioDevice* Device() const;

    VoiceId voice_;
};

} // namespace engine
