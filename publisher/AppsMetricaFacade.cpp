/*
 * Forwards the three forms of an event to AnalyticsSink under one service name; they differ only
 * in the parameters sent along.
 */
#include "publisher/AppsMetricaFacade.h"

#include "publisher/AnalyticsSink.h"

namespace Publisher {

void AppsMetricaFacade::ReportEvent(const std::string& message, const Parameters& parameters) {
    AnalyticsSink::Report("AppMetrica", message, parameters);
}

void AppsMetricaFacade::ReportEvent(const std::string& message, const std::string& json) {
    // The text is stored unparsed, so malformed JSON is not noticed here.
    AnalyticsSink::Report("AppMetrica", message, {{"json", json}});
}

void AppsMetricaFacade::ReportEvent(const std::string& message) { AnalyticsSink::Report("AppMetrica", message, {}); }

} // namespace Publisher
