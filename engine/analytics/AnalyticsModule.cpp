/*
 * Stamps each event with the current time, overwriting any time the caller set, and appends it to
 * the file.
 */
#include "engine/analytics/AnalyticsModule.h"

namespace engine {

std::filesystem::path AnalyticsPathBeside(const std::filesystem::path& prefsPath) {
    return prefsPath.parent_path() / ANALYTICS_FILE_NAME;
}

AnalyticsRecord AnalyticsModule::Record(AnalyticsRecord record) {
    record.time = AnalyticsTimestamp();
    AppendAnalyticsRecord(path_, record);
    return record;
}

} // namespace engine
