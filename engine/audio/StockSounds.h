#pragma once
// The game's few sounds, synthesised at start-up (enveloped sines and filtered noise), so no
// sound file has to ship or be downloaded.
#include "engine/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::StockSounds {

/// The names of the generated clips.
inline constexpr std::array<std::string_view, 5> NAMES = {"pop", "knock", "whoosh", "chargeup", "boom"};

/// Length in seconds of the stock clip `name` (pop 0.12, knock 0.18, whoosh 0.5, chargeup 0.9,
/// boom 1.4). Throws ArgumentOutOfRange for another name.
double Duration(std::string_view name);

/// Synthesises the stock clip `name` in `format`; the same name and format give the same samples.
/// Throws ArgumentOutOfRange for a name not in NAMES.
std::shared_ptr<const AudioClip> Generate(std::string_view name, AudioFormat format);

/// Every stock clip, in NAMES order.
std::vector<std::shared_ptr<const AudioClip>> GenerateAll(AudioFormat format);

} // namespace engine::StockSounds
