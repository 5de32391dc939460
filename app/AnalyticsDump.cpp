/*
 * Gathers the events into records first and then prints them, so warnings about damaged lines come
 * before the first row.
 */
#include "app/AnalyticsDump.h"

#include "app/Modules.h"
#include "engine/analytics/AnalyticsFile.h"

#include <iostream>

namespace app {

int DumpAnalytics(const Options& options, std::ostream& out, std::ostream& err) {
    const auto records = engine::ReadAnalyticsFile(AnalyticsPath(options), [&](const std::string& warning) {
        err << "warning: " << warning << '\n';
    });
    // Compact JSON keeps an event on one line, and bytes that are not valid UTF-8 are replaced,
    // where the default handler would throw.
    for (const auto& r : records)
        out << r.time << '\t' << r.sink << '\t' << r.event << '\t'
            << r.parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\t' << r.userId << '\n';
    return 0;
}

int DumpAnalytics(const Options& options) { return DumpAnalytics(options, std::cout, std::cerr); }

} // namespace app
