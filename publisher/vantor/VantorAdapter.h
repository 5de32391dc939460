#pragma once
// VantorAdapter: reports the second publisher's level messages to AppMetrica and as GameAnalytics
// progression events.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "publisher/vantor/Messages.h"

namespace Publisher::Vantor {

/// Reports Vantor level messages; no operations of its own. A PubSDK must exist before the
/// first message arrives. With this adapter in a scene, a caller that also sends the progression
/// events itself makes GameAnalytics receive each of them twice.
class VantorAdapter : public MediatorMonoBehaviour {
public:
    /// Binds the bus, then subscribes LevelStart and LevelFinish, in that order.
    void Awake() override;

private:
    void SubscribeToMediator();
    /// "level_start" {"level"} to AppMetrica, then progression Start "Level<level>".
    void OnLevelStart(Messages::LevelStart& m);
    /// "level_finish" {"level", "result", "time", "progress"} to AppMetrica, then progression
    /// Complete when `result` is exactly "win", else Fail, named "Level<level>".
    void OnLevelFinish(Messages::LevelFinish& m);
};

} // namespace Publisher::Vantor
