#pragma once
// The Adjust attribution SDK as this game uses it: a configuration with the app token, and a
// start. The real SDK is not on these machines; this stand-in records the start through the
// AnalyticsSink with the token masked.
#include "engine/core/Component.h"

#include <string>
#include <utility>

namespace Publishers::Ostrevo {

/// Where the SDK reports to.
enum class AdjustEnvironment { Sandbox, Production };
/// How much the SDK logs.
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// The start configuration.
struct AdjustConfig {
    /// The app token (a secret: shown only masked), the environment, and whether the Suppress log
    /// level may be chosen.
    AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel)
        : appToken(std::move(appToken)), environment(environment), allowSuppressLogLevel(allowSuppressLogLevel) {}
    void setLogLevel(AdjustLogLevel level) { logLevel = level; }
    void setSendInBackground(bool on) { sendInBackground = on; }

    std::string appToken;
    AdjustEnvironment environment;
    bool allowSuppressLogLevel;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
};

/// The SDK's own component, on the scene object named "Adjust".
class Adjust : public engine::Component {
public:
    /// Starts the SDK: records ("Adjust", "start", {"appToken" masked, "environment", "logLevel",
    /// "sendInBackground"}). Each call is one start.
    static void StartSdk(const AdjustConfig& config);
};

} // namespace Publishers::Ostrevo
