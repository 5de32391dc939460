#pragma once
// PubSDK: the bootstrap of the analytics facades. The first PubSDK of a run makes the user id
// and one facade per outside service; they live for the whole process and are never replaced.
#include "engine/core/Component.h"
#include "publisher/AppsMetricaFacade.h"
#include "publisher/FirebaseFacade.h"
#include "publisher/GameAnalyticsFacade.h"
#include "publisher/PlaceholderFacades.h"

#include <string>

namespace Publisher {

/// The bootstrap component. Put one in the first scene; later ones (the entry scene is loaded
/// again for every attempt) leave the first run's facades in place.
class PubSDK : public engine::Component {
public:
    /// Creation step: the first one in the process reads the keys (PublisherSettings, from the
    /// data folder and the environment), makes the user id and the facades in the order Facebook,
    /// Firebase, AppLovin, AppsFlyer, AppMetrica, GameAnalytics. Later ones do nothing. Bad
    /// settings fail with EngineError before anything is made.
    void Awake() override;

    /// The facades; InvalidOperation before the first PubSDK was created.
    static FacebookFacade& Facebook();
    static FirebaseFacade& Firebase();
    static AppsFlyerFacade& AppsFlyer();
    static AppLovinFacade& AppLovin();
    static AppsMetricaFacade& AppsMetrica();
    static GameAnalyticsFacade& GameAnalytics();
    /// The run's user id (a version-4 UUID); empty before the first PubSDK was created.
    static const std::string& UserId();
    /// True once the facades exist.
    static bool Initialized();
    /// Drops the facades and the id, as in a new process; for tests.
    static void ResetForTests();

    /// The keys handed to the facades, filled from the settings at creation (never from scene data).
    std::string appsFlyerDevKey;
    std::string appsFlyerAppID;
    std::string appLovinSdkKey;
};

} // namespace Publisher
