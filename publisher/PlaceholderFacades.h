#pragma once
// The facades of the services this game only holds a place for: Facebook, AppLovin and
// AppsFlyer. They make no calls; whether and how they should forward to the real services is open.
#include <string>
#include <utility>

namespace Publisher {

/// Placeholder for Facebook: keeps nothing and makes no calls.
class FacebookFacade {
public:
    /// The id is not kept.
    explicit FacebookFacade(const std::string& userId) { (void)userId; }
    /// Left unset, as the facade keeps nothing.
    std::string userId;
};

/// Placeholder for AppLovin (advertising): never ready, makes no calls.
class AppLovinFacade {
public:
    /// Keeps the user id; the SDK key is not kept anywhere.
    AppLovinFacade(std::string userId, const std::string& sdkKey) : userId(std::move(userId)) { (void)sdkKey; }
    /// Always false: nothing makes the placeholder ready.
    bool Ready() const { return ready; }
    /// The run's user id.
    std::string userId;

private:
    bool ready = false;
};

/// Placeholder for AppsFlyer (attribution): keeps nothing, makes no calls; the key and id are dropped.
class AppsFlyerFacade {
public:
    AppsFlyerFacade(const std::string& userId, const std::string& devKey, const std::string& appId) {
        (void)userId;
        (void)devKey;
        (void)appId;
    }
};

} // namespace Publisher
