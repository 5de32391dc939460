// swarmbowl: the game's executable.
#include "app/AnalyticsDump.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PrefsDump.h"
#include "app/Validate.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

#include <iostream>

namespace {

int Run(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& options = parsed.options;
    // The info lines (every fade, analytics event and preferences write) are for whoever asks.
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (options.prefsDump) return app::DumpPrefs(options);
    if (options.analyticsDump) return app::DumpAnalytics(options);
    if (options.validate) return app::ValidateCommand(options, std::cout);
    return app::RunGame(options);
}

} // namespace

// In the browser a game that runs leaves through its frame loop (see engine/core/MainLoop.h).
int main(int argc, char** argv) { return engine::ReportExit(Run(argc, argv)); }
