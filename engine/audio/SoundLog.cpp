/*
 * Turns the audio module's start notifications into lines of a text file for as long as the object
 * lives.
 */
#include "engine/audio/SoundLog.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace engine {

SoundLog::SoundLog(Engine& engine, const std::filesystem::path& path) : engine_(engine) {
    AudioModule& module = engine.GetModule<AudioModule>();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) throw EngineError("Cannot write the sound log " + path.string());
    // Set last because the callback captures this: a failed open throws before the module could
    // hold it.
    module.SetStartListener([this](const AudioClip& clip) { Write(clip); });
}

SoundLog::~SoundLog() {
    // The module may be absent by now, leaving nothing to unhook.
    if (auto* module = engine_.FindModule<AudioModule>()) module->SetStartListener({});
}

void SoundLog::Write(const AudioClip& clip) {
    out_ << fmt::format("{:.3f} {}\n", engine_.time().time(), clip.Name());
    out_.flush();
    ++lines_;
}

} // namespace engine
