/*
 * Creates the publisher facades once per process and hands them out through static accessors. The
 * first Awake loads the settings, makes the user id and builds the facades from both; they live in
 * static state, so they outlast the component and its scene. Accessors throw until that has
 * finished, while UserId and Initialized can be asked at any time.
 */
#include "publisher/PubSDK.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "publisher/GameAnalyticsSDK.h"
#include "publisher/PublisherSettings.h"
#include "publisher/UserId.h"

#include <memory>

namespace Publisher {
namespace {

// The static state of the process: whether the facades exist, the id and the facades.
struct SdkState {
    bool initialized = false;
    std::string userId;
    std::unique_ptr<FacebookFacade> facebook;
    std::unique_ptr<FirebaseFacade> firebase;
    std::unique_ptr<AppLovinFacade> appLovin;
    std::unique_ptr<AppsFlyerFacade> appsFlyer;
    std::unique_ptr<AppsMetricaFacade> appMetrica;
    std::unique_ptr<GameAnalyticsFacade> gameAnalytics;
};

// Built on first use, which avoids depending on the order in which statics are initialised.
SdkState& State() {
    static SdkState state;
    return state;
}

// Turns a call made too early into an error that names the remedy, instead of a null dereference.
template <class F> F& Facade(const std::unique_ptr<F>& facade) {
    if (!State().initialized || !facade)
        throw engine::InvalidOperation("No analytics facades yet: add a PubSDK to the first scene");
    return *facade;
}

} // namespace

void PubSDK::Awake() {
    SdkState& s = State();
    // A later PubSDK leaves the facades and user id alone, and its own key fields are not filled
    // in.
    if (s.initialized) return;
    const PublisherSettings settings = PublisherSettings::Load(engine().config().dataDir);
    appsFlyerDevKey = settings.appsFlyerDevKey;
    appsFlyerAppID = settings.appsFlyerAppID;
    appLovinSdkKey = settings.appLovinSdkKey;
    // Made before the facades, since each constructor receives it.
    s.userId = NewUserId();
    s.facebook = std::make_unique<FacebookFacade>(s.userId);
    s.firebase = std::make_unique<FirebaseFacade>(s.userId);
    s.appLovin = std::make_unique<AppLovinFacade>(s.userId, appLovinSdkKey);
    s.appsFlyer = std::make_unique<AppsFlyerFacade>(s.userId, appsFlyerDevKey, appsFlyerAppID);
    s.appMetrica = std::make_unique<AppsMetricaFacade>(s.userId);
    s.gameAnalytics = std::make_unique<GameAnalyticsFacade>(s.userId);
    // Set last: if loading or a constructor throws, the accessors keep refusing and the next Awake
    // starts over.
    s.initialized = true;
}

FacebookFacade& PubSDK::Facebook() { return Facade(State().facebook); }
FirebaseFacade& PubSDK::Firebase() { return Facade(State().firebase); }
AppsFlyerFacade& PubSDK::AppsFlyer() { return Facade(State().appsFlyer); }
AppLovinFacade& PubSDK::AppLovin() { return Facade(State().appLovin); }
AppsMetricaFacade& PubSDK::AppsMetrica() { return Facade(State().appMetrica); }
GameAnalyticsFacade& PubSDK::GameAnalytics() { return Facade(State().gameAnalytics); }
const std::string& PubSDK::UserId() { return State().userId; }
bool PubSDK::Initialized() { return State().initialized; }

void PubSDK::ResetForTests() {
    // Destroys the facades, so references obtained earlier must not be used afterwards. The SDK's
    // flag lives outside this state and needs its own reset.
    State() = SdkState{};
    GameAnalyticsSDK::ResetForTests();
}

} // namespace Publisher
