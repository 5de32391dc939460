#pragma once
// The analytics file as a service of the engine: the game's analytics facades hand it their
// events, and it stamps and appends them. Game code never opens the file itself.
#include "engine/analytics/AnalyticsFile.h"
#include "engine/core/EngineModule.h"

#include <filesystem>
#include <string>

namespace engine {

/// The file name of the event file, kept beside the preferences store.
inline constexpr const char* ANALYTICS_FILE_NAME = "analytics.jsonl";

/// `analytics.jsonl` in the folder of the preferences file `prefsPath`.
std::filesystem::path AnalyticsPathBeside(const std::filesystem::path& prefsPath);

/// Owns the path of the event file. The file is opened for each event, so nothing is held open
/// between frames and a crash loses nothing that was recorded.
class AnalyticsModule : public EngineModule {
public:
    /// Events go to `path` (created with its folders on the first event).
    explicit AnalyticsModule(std::filesystem::path path) : path_(std::move(path)) {}

    /// Stamps `record` with the current time and appends it; returns the stamped record. A file
    /// that cannot be written is logged and the game goes on.
    AnalyticsRecord Record(AnalyticsRecord record);

    /// The event file.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace engine
