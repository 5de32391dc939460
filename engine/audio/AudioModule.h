#pragma once
// The audio service of the frame loop: owns the device the sources play on and keeps its clock.
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineModule.h"

#include <functional>
#include <memory>

namespace engine {

/// Owns the audio device. Add it before the scenes load; AudioSource finds it through the engine.
class AudioModule : public EngineModule {
public:
    /// A module over `device`; nullptr gives the null device.
    explicit AudioModule(std::unique_ptr<AudioDevice> device = nullptr);
    /// The module a run wants: headless runs get the null device (sound lengths in frame time,
    /// so a run with a seed and a script repeats exactly); others open SDL2_mixer and fall back to
    /// the null device when there is no sound. The stock sounds are generated here.
    static std::unique_ptr<AudioModule> Create(bool headless);

    /// Frame step 1: the device's clock advances by the frame's unscaled time, so sounds are not
    /// stretched by the time scale and a sound started last frame has played exactly one frame.
    void Input(Engine& engine) override;
    /// Closes the device; sources that outlive this (scenes unload after it) talk to a silent one.
    void Shutdown(Engine& engine) override;

    /// The device; valid as long as the module.
    AudioDevice& device() const { return *device_; }

    /// Called with each clip as a source starts it on a channel (not for a play that found no
    /// channel); for the sound log. Empty for none; one listener at a time.
    void SetStartListener(std::function<void(const AudioClip&)> listener) { startListener_ = std::move(listener); }
    /// Tells the listener that `clip` started (AudioSource::Play).
    void NotifyStarted(const AudioClip& clip) const {
        if (startListener_) startListener_(clip);
    }
    /// Holds or releases every sound (a paused game); see AudioDevice::SetAllPaused.
    void SetAllPaused(bool paused) { device_->SetAllPaused(paused); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::function<void(const AudioClip&)> startListener_;
};

} // namespace engine
