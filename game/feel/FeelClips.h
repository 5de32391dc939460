#pragma once
// The game's own sound clips, synthesised at start-up (short, soft, no file to ship).
#include "engine/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string_view>

namespace FeelClips {

/// The clip names, which are also the names the game's EasySounds plays them by.
inline constexpr std::array<std::string_view, 8> NAMES = {"ball-pop",   "pin-knock",  "trampoline-whoosh",
                                                          "destroyer-crunch", "shot-charge", "shot-boom",
                                                          "win-jingle", "loss-sting"};

/// Synthesises the clip `name` in `format`; the same name and format give the same samples.
/// ArgumentOutOfRange for a name not in NAMES.
std::shared_ptr<const engine::AudioClip> Generate(std::string_view name, engine::AudioFormat format);

/// Makes every clip of NAMES findable through engine::AudioClips (data files name them).
void AddAll();

} // namespace FeelClips
