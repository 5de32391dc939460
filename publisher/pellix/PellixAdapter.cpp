/*
 * Reports the first publisher's game messages as Firebase events. Start subscribes a private
 * handler for each message type it reports; the handler unpacks the message into the matching
 * public Log method, which builds the named parameters and hands them to the Firebase facade. The
 * Log methods can also be called without a message. The adapter keeps no data of its own and looks
 * the facade up anew for each event, so PubSDK is needed when an event is logged, not yet when
 * Start runs.
 */
#include "publisher/pellix/PellixAdapter.h"

#include "publisher/PubSDK.h"

namespace Publisher::Pellix {
namespace {

using Int = std::int64_t;

} // namespace

void PellixAdapter::Start() {
    // Each line ties a message type to the member function taking that type. A new message needs
    // its own line here, or its handler is not called.
    Subscribe<Messages::AdShown>(MediatorCallback<Messages::AdShown>(*this, &PellixAdapter::OnAdShown));
    Subscribe<Messages::AdWatched>(MediatorCallback<Messages::AdWatched>(*this, &PellixAdapter::OnAdWatched));
    Subscribe<Messages::Consumable>(MediatorCallback<Messages::Consumable>(*this, &PellixAdapter::OnConsumable));
    Subscribe<Messages::LevelFinished>(MediatorCallback<Messages::LevelFinished>(*this, &PellixAdapter::OnLevelFinished));
    Subscribe<Messages::LevelStart>(MediatorCallback<Messages::LevelStart>(*this, &PellixAdapter::OnLevelStart));
    Subscribe<Messages::Unlock>(MediatorCallback<Messages::Unlock>(*this, &PellixAdapter::OnUnlock));
}

void PellixAdapter::LogTutorial(float time, const std::string& step) {
    // The time goes out as a floating-point number here, while level_finished sends whole seconds
    // as an integer.
    PubSDK::Firebase().LogFromDict("tutorial", {{"time", static_cast<double>(time)}, {"step", step}});
}

void PellixAdapter::LogLevelStart(const std::string& levelId) {
    PubSDK::Firebase().LogFromDict("level_start", {{"level_id", levelId}});
}

void PellixAdapter::LogLevelFinished(const std::string& levelId, const std::string& result, std::int32_t time,
                                     std::int32_t softC, std::int32_t fpsAvg, std::int32_t fpsPerc1, std::int32_t fpsPerc5) {
    // Int{...} widens the 32-bit numbers to 64 bits, and the braces reject a conversion that could
    // lose a value. A first level won in 42 seconds gives level_id "0", result "win" and time 42.
    PubSDK::Firebase().LogFromDict("level_finished", {{"level_id", levelId},
                                                      {"result", result},
                                                      {"time", Int{time}},
                                                      {"soft_c", Int{softC}},
                                                      {"fps_avg", Int{fpsAvg}},
                                                      {"fps_perc_1", Int{fpsPerc1}},
                                                      {"fps_perc_5", Int{fpsPerc5}}});
}

void PellixAdapter::LogUnlock(const std::string& contentId, const std::string& condition, std::int32_t softC) {
    PubSDK::Firebase().LogFromDict("unlock", {{"content_id", contentId}, {"condition", condition}, {"soft_c", Int{softC}}});
}

void PellixAdapter::LogConsumable(const std::string& consumableId, std::int32_t softC) {
    PubSDK::Firebase().LogFromDict("consumable", {{"consumable_id", consumableId}, {"soft_c", Int{softC}}});
}

void PellixAdapter::LogAdShown(const std::string& adType, const std::string& placement, const std::string& condition,
                               const std::string& reward) {
    // There is no soft_c here, as the AdShown message carries no amount; ad_watched sends these
    // same four texts and adds it.
    PubSDK::Firebase().LogFromDict(
        "ad_shown", {{"ad_type", adType}, {"placement", placement}, {"condition", condition}, {"reward", reward}});
}

void PellixAdapter::LogAdWatched(const std::string& adType, const std::string& placement, const std::string& condition,
                                 const std::string& reward, std::int32_t softC) {
    PubSDK::Firebase().LogFromDict("ad_watched", {{"ad_type", adType},
                                                  {"placement", placement},
                                                  {"condition", condition},
                                                  {"reward", reward},
                                                  {"soft_c", Int{softC}}});
}

// The four arguments share one type, so a swapped pair would still compile and put values under
// the wrong names.
void PellixAdapter::OnAdShown(Messages::AdShown& m) { LogAdShown(m.adType, m.placement, m.condition, m.reward); }
void PellixAdapter::OnAdWatched(Messages::AdWatched& m) {
    LogAdWatched(m.adType, m.placement, m.condition, m.reward, m.soft_c);
}
void PellixAdapter::OnConsumable(Messages::Consumable& m) { LogConsumable(m.consumableId, m.soft_c); }
void PellixAdapter::OnLevelFinished(Messages::LevelFinished& m) {
    // The message's softCurrency is sent as "soft_c". The three frame-rate numbers must stay in
    // the order mean, 1 %, 5 %, which the compiler cannot check.
    LogLevelFinished(m.levelId, m.result, m.time, m.softCurrency, m.fpsAvg, m.fpsPerc1, m.fpsPerc5);
}
void PellixAdapter::OnLevelStart(Messages::LevelStart& m) { LogLevelStart(m.levelId); }
void PellixAdapter::OnUnlock(Messages::Unlock& m) { LogUnlock(m.contentId, m.condition, m.soft_c); }

} // namespace Publisher::Pellix
