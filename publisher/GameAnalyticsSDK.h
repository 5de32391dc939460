#pragma once
// The GameAnalytics SDK as this game uses it: initialise once, then progression events with a
// status and one name. The real SDK is not on these machines; this stand-in records each event
// through the AnalyticsSink so that the calls stay real and observable.
#include <string>
#include <string_view>

namespace Publisher {

/// The status of a progression event.
enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// "Start", "Complete", "Fail" or "Undefined".
std::string_view ProgressionStatusName(GAProgressionStatus status);

/// The process-wide SDK stand-in. Main thread only.
class GameAnalyticsSDK {
public:
    GameAnalyticsSDK() = delete;

    /// Marks the SDK initialised (GameAnalyticsFacade does it once per run); repeats do nothing.
    static void Initialize();
    /// True once Initialize ran.
    static bool IsInitialized();
    /// Records the progression event ("GameAnalytics", "progression", {"status", "progression"}).
    /// Before Initialize the event is dropped with a warning, as the real SDK drops it.
    /// The gameplay code's level names are "Level" followed by the index counted from 0.
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression);
    /// Back to not initialised; for tests.
    static void ResetForTests();
};

} // namespace Publisher
