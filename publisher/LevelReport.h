#pragma once
// LevelReport: the one call the gameplay flow makes to tell both publishers about a level. It
// posts the Pellix and Vantor level messages on the bus; whichever adapter the loaded scenes
// carry reports them (none: nothing is reported). The progression events of GameAnalytics are
// the flow's own call (GameAnalyticsSDK::NewProgressionEvent), not part of this.
#include <cstdint>
#include <optional>

namespace Publisher {

/// Posts the publishers' level messages on the bus of the object "Mediator"; nothing when there
/// is none. Level indices count from 0, as the progression names ("Level0") do.
class LevelReport {
public:
    LevelReport() = delete;

    /// The result text of a won level ("win", which VantorAdapter compares exactly).
    static constexpr const char* RESULT_WIN = "win";
    /// The result text of a lost level.
    static constexpr const char* RESULT_FAIL = "fail";

    /// When the level starts (the first touch): Pellix LevelStart {levelId: the index as text},
    /// then Vantor LevelStart {level: the index}.
    static void PostLevelStart(std::int32_t levelIndex);
    /// When the level ends: Pellix LevelFinished {levelId, result, time, softCurrency 0, fpsAvg,
    /// fpsPerc1, fpsPerc5 from FPSCounter (Average, Percentile 0.01 and 0.05, rounded)}, then Vantor
    /// LevelFinish {level, result, time, progress}. `levelSeconds` is the level's play time
    /// (Persist::LevelPlayTime() once the end is stored), rounded to whole seconds; `progress` is
    /// the percent of the level done, by default 100 for a win and 0 for a loss.
    static void PostLevelFinished(std::int32_t levelIndex, bool won, float levelSeconds,
                                  std::optional<std::int32_t> progress = std::nullopt);
};

} // namespace Publisher
