/*
 * Plays a component's clip through the voice the device returned for it. Play stores that voice
 * and the other calls pass it on, so they no longer have an effect once its channel has gone to
 * another clip. Without an AudioModule those calls do nothing, while Play needs one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AudioDevice* AudioSource::Device() const {
    AudioModule* module = engine().FindModule<AudioModule>();
    return module ? &module->device() : nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on {}: cannot play while inactive or disabled", gameObject().name());
        return;
    }
    AudioModule& module = engine().GetModule<AudioModule>();
    AudioDevice& device = module.device();
    // Ends the old sound first, which frees its channel; otherwise it could play on with no voice
    // left to stop it.
    device.Stop(voice_);
    voice_ = device.Play(clip, std::clamp(volume, 0.0f, 1.0f), loop,
                         std::clamp(priority, AudioDevice::PRIORITY_HIGHEST, AudioDevice::PRIORITY_LOWEST));
    if (voice_) module.NotifyStarted(*clip);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) device->Stop(voice_);
    voice_ = {};
}

void AudioSource::Pause() {
    if (AudioDevice* device = Device()) device->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Device()) device->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    return device && device->IsPlaying(voice_);
}

void AudioSource::SetVolume(float value) {
    // The field keeps the value as given and only the device gets it clamped: 1.5 is stored but
    // plays at 1.
    volume = value;
    if (AudioDevice* device = Device()) device->SetVolume(voice_, std::clamp(value, 0.0f, 1.0f));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
