/*
 * Logs its creation and then initialises the GameAnalytics SDK, without which progression events
 * are dropped.
 */
#include "publisher/GameAnalyticsFacade.h"

#include "engine/core/Log.h"
#include "publisher/GameAnalyticsSDK.h"

namespace Publisher {

GameAnalyticsFacade::GameAnalyticsFacade(const std::string& id) {
    (void)id;
    engine::Log::Info("GameAnalytics Facade Enabled. Note, that this facade should be created AFTER GameAnalytics script execution!");
    GameAnalyticsSDK::Initialize();
}

} // namespace Publisher
