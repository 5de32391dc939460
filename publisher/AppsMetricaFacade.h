#pragma once
// The AppMetrica facade: the second publisher's level events (VantorAdapter) go through it.
#include "publisher/Parameters.h"

#include <string>

namespace Publisher {

/// AppMetrica stand-in. Each ReportEvent is recorded through the AnalyticsSink.
class AppsMetricaFacade {
public:
    /// Keeps nothing.
    explicit AppsMetricaFacade(const std::string& userId) { (void)userId; }

    /// Records `message` with `parameters` in their order.
    void ReportEvent(const std::string& message, const Parameters& parameters);
    /// Records `message` with its parameters given as JSON text, kept as the parameter "json".
    void ReportEvent(const std::string& message, const std::string& json);
    /// Records `message` without parameters.
    void ReportEvent(const std::string& message);
    /// Nothing: the sink records every event at once, so there is no buffer to send.
    void SendEventsBuffer() {}
};

} // namespace Publisher
