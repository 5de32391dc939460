#pragma once
// The player's feel settings, kept in the preferences store: sound on or off, reduced motion,
// and whether the first-level hint was already shown.
#include <string_view>

namespace engine {
class Engine;
}

namespace FeelSettings {

/// Preference keys (integers 0 or 1).
inline constexpr std::string_view SOUND_KEY = "settings.sound";
inline constexpr std::string_view REDUCED_MOTION_KEY = "settings.reducedMotion";
inline constexpr std::string_view HINT_SHOWN_KEY = "tutorial.dragHintShown";

/// Sounds play (default on). Without a preferences module every read gives its default.
bool SoundOn(engine::Engine& engine);
/// Stores the sound switch (saved at the end of the frame); nothing without a preferences module.
void SetSoundOn(engine::Engine& engine, bool on);
/// Shakes are left out (default off).
bool ReducedMotion(engine::Engine& engine);
/// Stores the reduced-motion switch.
void SetReducedMotion(engine::Engine& engine, bool on);
/// The drag hint was shown and dismissed once (default no).
bool HintShown(engine::Engine& engine);
/// Records that the drag hint was dismissed.
void SetHintShown(engine::Engine& engine);

} // namespace FeelSettings
