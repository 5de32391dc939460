#pragma once
// The preferences store as a part of the engine: the frame loop saves it at the end of every
// frame in which something changed, and once more when the engine shuts down.
#include "engine/core/EngineModule.h"
#include "engine/prefs/Preferences.h"

#include <filesystem>

namespace engine {

/// Owns the game's preferences store and saves it on the frame loop's schedule, so that game
/// code only writes values and never saves by itself.
class PreferencesModule : public EngineModule {
public:
    /// Opens the store at `path` (see Preferences; usually DefaultPreferencesPath()).
    explicit PreferencesModule(const std::filesystem::path& path);

    /// The store; valid for the module's life.
    Preferences& Prefs() { return preferences_; }
    const Preferences& Prefs() const { return preferences_; }

    /// Saves the changes of this frame, if any. A failed save is logged and retried next frame.
    void EndOfFrame(Engine&) override;
    /// Saves whatever is still unsaved.
    void Shutdown(Engine&) override;

private:
    Preferences preferences_;
};

} // namespace engine
