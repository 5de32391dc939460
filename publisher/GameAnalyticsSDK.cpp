/*
 * Gates progression events behind one process-wide flag. Initialize sets it, ResetForTests clears
 * it, and NewProgressionEvent either forwards the event to AnalyticsSink or warns and drops it.
 * Dropped events are not queued, so initialisation has to come first.
 */
#include "publisher/GameAnalyticsSDK.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsSink.h"

namespace Publisher {
namespace {

bool& Initialized() {
    static bool initialized = false;
    return initialized;
}

} // namespace

std::string_view ProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
    // There is no default label, so a compiler can warn about a status without a case; a value
    // outside the enum also ends at the last return.
    case GAProgressionStatus::Undefined: break;
    }
    return "Undefined";
}

void GameAnalyticsSDK::Initialize() { Initialized() = true; }

bool GameAnalyticsSDK::IsInitialized() { return Initialized(); }

void GameAnalyticsSDK::NewProgressionEvent(GAProgressionStatus status, std::string_view progression) {
    if (!Initialized()) {
        engine::Log::Warning("GameAnalytics is not initialised; progression event {} {} dropped",
                             ProgressionStatusName(status), progression);
        return;
    }
    AnalyticsSink::Report("GameAnalytics", "progression",
                          {{"status", std::string(ProgressionStatusName(status))}, {"progression", std::string(progression)}});
}

void GameAnalyticsSDK::ResetForTests() { Initialized() = false; }

} // namespace Publisher
