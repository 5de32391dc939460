/*
 * Turns an Adjust configuration into one "start" record for the AnalyticsSink, with the enum
 * values spelled out as text. Nothing is kept between calls.
 */
#include "publisher/ostrevo/AdjustSdk.h"

#include "publisher/AnalyticsSink.h"
#include "publisher/SecretMask.h"

namespace Publishers::Ostrevo {
namespace {

const char* LevelName(AdjustLogLevel level) {
    switch (level) {
    case AdjustLogLevel::Verbose: return "verbose";
    case AdjustLogLevel::Debug: return "debug";
    case AdjustLogLevel::Info: return "info";
    case AdjustLogLevel::Warn: return "warn";
    case AdjustLogLevel::Error: return "error";
    case AdjustLogLevel::Assert: return "assert";
    case AdjustLogLevel::Suppress: return "suppress";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default
    // label, which lets compilers warn when a new level lacks its case.
    return "info";
}

} // namespace

void Adjust::StartSdk(const AdjustConfig& config) {
    Publisher::AnalyticsSink::Report(
        "Adjust", "start",
        {{"appToken", Publisher::MaskSecret(config.appToken)},
         {"environment", std::string(config.environment == AdjustEnvironment::Production ? "production" : "sandbox")},
         {"logLevel", std::string(LevelName(config.logLevel))},
         {"sendInBackground", config.sendInBackground}});
}

} // namespace Publishers::Ostrevo
