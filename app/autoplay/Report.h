#pragma once
// The balance report of --each --report: one HTML page a designer opens in a browser.
#include "app/autoplay/Bot.h"

#include <string>
#include <vector>

namespace app::autoplay {

/// The page: a table of both lines' results per level, then per level a chart of the ball count
/// over the level's time for the good and the careless line. Self-contained: inline SVG and
/// styles, no scripts. `good[i]` and `careless[i]` are the same level.
std::string ReportHtml(const std::vector<LevelResult>& good, const std::vector<LevelResult>& careless);

/// Writes ReportHtml to `path`; EngineError when it cannot be written.
void WriteReport(const std::string& path, const std::vector<LevelResult>& good, const std::vector<LevelResult>& careless);

} // namespace app::autoplay
