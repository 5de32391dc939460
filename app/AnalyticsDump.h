#pragma once
// swarmbowl --analytics-dump: the recorded analytics events, for testers checking what was sent.
#include "app/CommandLine.h"

#include <ostream>

namespace app {

/// Prints every recorded event of the analytics file (AnalyticsPath) to `out`, one per line:
/// time, sink, event, parameters as JSON and user id, separated by tabs. Damaged lines are
/// skipped with a warning on `err`. A missing file prints nothing and is not created. Returns 0.
int DumpAnalytics(const Options& options, std::ostream& out, std::ostream& err);
/// As above, on stdout and stderr.
int DumpAnalytics(const Options& options);

} // namespace app
