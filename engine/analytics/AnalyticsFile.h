#pragma once
// The analytics event file: every event the game reports to an outside service is kept as one
// JSON line, so players and testers can see what was sent. Lines are appended whole, so a killed
// process leaves complete lines only.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One reported event, as one line of the file.
struct AnalyticsRecord {
    std::string time;                 // UTC wall clock, "2026-12-25T04:31:00.123Z"
    std::string sink;                 // the service it went to ("Firebase", "GameAnalytics")
    std::string event;                // the event's name
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();  // in the order given
    std::string userId;               // the run's user id, empty when none was made yet

    /// The line's text, without the newline: {"time":..,"sink":..,"event":..,"parameters":{..},"userId":..}.
    std::string ToLine() const;
    /// The record of one line; nothing when the line is not a complete record.
    static std::optional<AnalyticsRecord> FromLine(const std::string& line);
};

/// The current UTC time in the record's form.
std::string AnalyticsTimestamp();

/// Appends `record` to `file` as one line written by one call, creating the file and its folders.
/// A file whose last line was cut short gets a newline first, so the damage stays on that line.
/// Returns false (and logs a warning) when the file cannot be written; never throws.
bool AppendAnalyticsRecord(const std::filesystem::path& file, const AnalyticsRecord& record);

/// Every complete record of `file` in file order. A line that is not a record (a cut last line,
/// a damaged one) is skipped and reported through `warn` as "FILE:LINE: ...". A missing file
/// holds no records and is not created.
std::vector<AnalyticsRecord> ReadAnalyticsFile(const std::filesystem::path& file,
                                               const std::function<void(const std::string&)>& warn);

} // namespace engine
