/*
 * Maps each on/off setting to an integer in the preferences store. The public functions fix the
 * key and the default, while Read and Write look the module up on every call, so no value is
 * cached here.
 */
#include "game/feel/FeelSettings.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesModule.h"

namespace FeelSettings {
namespace {

bool Read(engine::Engine& engine, std::string_view key, bool fallback) {
    auto* prefs = engine.FindModule<engine::PreferencesModule>();
    // Any non-zero integer reads as true. The fallback serves twice: as the default handed to
    // GetInt and as the answer when there is no module.
    return prefs ? prefs->Prefs().GetInt(key, fallback ? 1 : 0) != 0 : fallback;
}

void Write(engine::Engine& engine, std::string_view key, bool value) {
    if (auto* prefs = engine.FindModule<engine::PreferencesModule>()) prefs->Prefs().SetInt(key, value ? 1 : 0);
}

} // namespace

bool SoundOn(engine::Engine& engine) { return Read(engine, SOUND_KEY, true); }
void SetSoundOn(engine::Engine& engine, bool on) { Write(engine, SOUND_KEY, on); }
bool ReducedMotion(engine::Engine& engine) { return Read(engine, REDUCED_MOTION_KEY, false); }
void SetReducedMotion(engine::Engine& engine, bool on) { Write(engine, REDUCED_MOTION_KEY, on); }
bool HintShown(engine::Engine& engine) { return Read(engine, HINT_SHOWN_KEY, false); }
void SetHintShown(engine::Engine& engine) { Write(engine, HINT_SHOWN_KEY, true); }

} // namespace FeelSettings
