#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>(AudioClips::StockFormat());
}

std::unique_ptr<AudioModule> AudioModule::Create(bool headless) {
    AudioClips::GenerateStock();
    if (headless) return std::make_unique<AudioModule>();
    return std::make_unique<AudioModule>(OpenAudioDevice(AudioClips::StockFormat()));
}

void AudioModule::Input(Engine& engine) { device_->Update(engine.time().unscaledDeltaTime()); }

void AudioModule::Shutdown(Engine&) {
    // The mixer closes now, while SDL is still up; the null device answers the sources' last calls.
    const bool held = device_->AllPaused();
    device_ = std::make_unique<NullAudioDevice>(device_->Format());
    device_->SetAllPaused(held);
}

} // namespace engine
