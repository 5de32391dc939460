// swarmbowl: the game's executable.
#include "app/AnalyticsDump.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PrefsDump.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/core/MainLoop.h"

#include <iostream>

namespace {

int Run(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& options = parsed.options;
    if (options.prefsDump) return app::DumpPrefs(options);
    if (options.analyticsDump) return app::DumpAnalytics(options);
    if (options.validate) {
        app::RegisterAllTypes();
        auto problems = app::ValidateData(options.dataDir, options.validatePath);
        for (const auto& p : problems) std::cout << p.ToString() << '\n';
        return problems.empty() ? 0 : 2;
    }
    return app::RunGame(options);
}

} // namespace

// In the browser a game that runs leaves through its frame loop (see engine/core/MainLoop.h).
int main(int argc, char** argv) { return engine::ReportExit(Run(argc, argv)); }
