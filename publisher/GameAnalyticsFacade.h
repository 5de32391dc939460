#pragma once
// The GameAnalytics facade: made once per run by PubSDK, it initialises the SDK. Progression
// events are sent on the SDK itself (GameAnalyticsSDK::NewProgressionEvent).
#include <string>

namespace Publisher {

/// Initialises GameAnalytics when constructed; no operations of its own.
class GameAnalyticsFacade {
public:
    /// Logs (info) that the facade is enabled, then initialises the SDK. The id is not kept.
    explicit GameAnalyticsFacade(const std::string& userId);
    /// Left unset: the SDK keeps its own user.
    std::string userId;
};

} // namespace Publisher
