#pragma once
// Where the facades send what they report: the engine's analytics file (when the running engine
// has one) and the log. The outside SDKs are not on these machines; this makes every call that
// the game makes on them observable instead.
#include "publisher/Parameters.h"

#include <string>
#include <string_view>

namespace Publisher {

/// The single path from the facades to the analytics file and the log.
class AnalyticsSink {
public:
    AnalyticsSink() = delete;

    /// Records `event` of the service `sink` with `parameters` and the run's user id (PubSDK's,
    /// empty before it made one): appended to the engine's AnalyticsModule when there is one, and
    /// logged (info) as "Analytics: " followed by the line. Never throws for a file problem.
    static void Report(std::string_view sink, std::string_view event, const Parameters& parameters);
};

} // namespace Publisher
