#pragma once
// PellixAdapter: turns the first publisher's bus messages into named Firebase events with their
// parameters in the publisher's order.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "publisher/pellix/Messages.h"

#include <cstdint>
#include <string>

namespace Publisher::Pellix {

/// Reports the Pellix messages through PubSDK::Firebase(). A PubSDK must exist before the first
/// message arrives (the facade accessor fails otherwise).
class PellixAdapter : public MediatorMonoBehaviour {
public:
    /// Before the first frame: subscribes AdShown, AdWatched, Consumable, LevelFinished,
    /// LevelStart and Unlock, in that order, for the life of the bus.
    void Start() override;

    /// "tutorial": "time" (float), "step".
    void LogTutorial(float time, const std::string& step);
    /// "level_start": "level_id".
    void LogLevelStart(const std::string& levelId);
    /// "level_finished": "level_id", "result", "time", "soft_c", "fps_avg", "fps_perc_1", "fps_perc_5".
    void LogLevelFinished(const std::string& levelId, const std::string& result, std::int32_t time, std::int32_t softC,
                          std::int32_t fpsAvg, std::int32_t fpsPerc1, std::int32_t fpsPerc5);
    /// "unlock": "content_id", "condition", "soft_c".
    void LogUnlock(const std::string& contentId, const std::string& condition, std::int32_t softC);
    /// "consumable": "consumable_id", "soft_c".
    void LogConsumable(const std::string& consumableId, std::int32_t softC);
    /// "ad_shown": "ad_type", "placement", "condition", "reward".
    void LogAdShown(const std::string& adType, const std::string& placement, const std::string& condition,
                    const std::string& reward);
    /// "ad_watched": "ad_type", "placement", "condition", "reward", "soft_c".
    void LogAdWatched(const std::string& adType, const std::string& placement, const std::string& condition,
                      const std::string& reward, std::int32_t softC);

private:
    void OnAdShown(Messages::AdShown& m);
    void OnAdWatched(Messages::AdWatched& m);
    void OnConsumable(Messages::Consumable& m);
    void OnLevelFinished(Messages::LevelFinished& m);
    void OnLevelStart(Messages::LevelStart& m);
    void OnUnlock(Messages::Unlock& m);
};

} // namespace Publisher::Pellix
