/*
 * Sends the second publisher's level messages to two services: AppMetrica gets an event with
 * parameters, GameAnalytics a progression step. Subscribing happens on creation, where
 * PellixAdapter waits for Start. PubSDK must exist by the time a message arrives, because the
 * handlers fetch the AppMetrica facade from it.
 */
#include "publisher/vantor/VantorAdapter.h"

#include "engine/core/Log.h"
#include "publisher/GameAnalyticsSDK.h"
#include "publisher/PubSDK.h"

#include <string>

namespace Publisher::Vantor {

void VantorAdapter::Awake() {
    // This override replaces the base's creation step, which therefore has to be called by name.
    MediatorMonoBehaviour::Awake();
    SubscribeToMediator();
}

void VantorAdapter::SubscribeToMediator() {
    Subscribe<Messages::LevelStart>(MediatorCallback<Messages::LevelStart>(*this, &VantorAdapter::OnLevelStart));
    Subscribe<Messages::LevelFinish>(MediatorCallback<Messages::LevelFinish>(*this, &VantorAdapter::OnLevelFinish));
}

void VantorAdapter::OnLevelStart(Messages::LevelStart& m) {
    engine::Log::Info("Level start event");
    AppsMetricaFacade& metrica = PubSDK::AppsMetrica();
    metrica.ReportEvent("level_start", Parameters{{"level", std::int64_t{m.level}}});
    metrica.SendEventsBuffer();
    // Level 0 gives "Level0". OnLevelFinish must build the same name, or the end of a level would
    // not match its start.
    GameAnalyticsSDK::NewProgressionEvent(GAProgressionStatus::Start, "Level" + std::to_string(m.level));
}

void VantorAdapter::OnLevelFinish(Messages::LevelFinish& m) {
    engine::Log::Info("Level finish event");
    AppsMetricaFacade& metrica = PubSDK::AppsMetrica();
    metrica.ReportEvent("level_finish", Parameters{{"level", std::int64_t{m.level}},
                                                   {"result", m.result},
                                                   {"time", std::int64_t{m.time}},
                                                   {"progress", std::int64_t{m.progress}}});
    // Asks for the event to go out now instead of waiting in the buffer.
    metrica.SendEventsBuffer();
    // The whole text, case and all: "Win" is a failure.
    const auto status = m.result == "win" ? GAProgressionStatus::Complete : GAProgressionStatus::Fail;
    GameAnalyticsSDK::NewProgressionEvent(status, "Level" + std::to_string(m.level));
}

} // namespace Publisher::Vantor
