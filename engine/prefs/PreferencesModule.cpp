/*
 * Both hooks ignore the save's result, because a failed save leaves its changes pending in the
 * store.
 */
#include "engine/prefs/PreferencesModule.h"

namespace engine {

PreferencesModule::PreferencesModule(const std::filesystem::path& path) : preferences_(path) {}

void PreferencesModule::EndOfFrame(Engine&) { preferences_.SaveIfDirty(); }

void PreferencesModule::Shutdown(Engine&) { preferences_.Save(); }

} // namespace engine
