#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Swarm Bowl: steer a swarm of balls down the track and bowl the giant pins.", "swarmbowl"};
    cli.add_flag("--headless", o.headless, "run without a window, sound or real time");
    long long frames = 0;
    // One readable line for a bad count, rather than CLI11's range with 300 digits.
    CLI::Validator positive(
        [](const std::string& s) {
            std::size_t used = 0;
            try {
                long long v = std::stoll(s, &used);
                if (used == s.size() && v > 0) return std::string();
            } catch (const std::exception&) {
            }
            return "expected a positive whole number, got '" + s + "'";
        },
        "COUNT");
    auto* framesOpt = cli.add_option("--frames", frames, "run K frames, then exit 0")->check(positive);
    cli.add_option("--seed", o.seed, "seed of the random generator (a seeded headless run repeats exactly)");
    cli.add_option("--data", o.dataDir, "folder of the data files (default: the repository's assets/)");
    cli.add_option("--scene", o.scene, "first scene to load (default Entry)");
    auto* validateOpt = cli.add_option("--validate", o.validatePath, "check every data file, or the one given; exit 2 on problems")
                            ->expected(0, 1);
    cli.add_option("--prefs", o.prefsFile, "preferences store to use (default: $XDG_DATA_HOME/swarmbowl/prefs.sqlite3)");
    cli.add_flag("--prefs-dump", o.prefsDump, "print every stored preference (key, type, value) and exit");
    cli.add_option("--analytics", o.analyticsFile, "analytics event file to use (default: analytics.jsonl beside the preferences store)");
    cli.add_flag("--analytics-dump", o.analyticsDump, "print every recorded analytics event, one per line, and exit");
    cli.add_option("--input", o.inputScript, "play scripted input from FILE")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "record this session's input to FILE (replay with --input and the same --seed)");
    cli.add_option("--sound-log", o.soundLog, "write one line per sound as it starts to FILE: game time, name");
    auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "render K frames (--frames, default 30), write the last as a PNG and exit");
    shotOpt->excludes(cli.get_option("--headless"));
    cli.add_option("--fps", o.fps, "frames per second of a headless run")->check(CLI::Range(1.0, 1000.0));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "swarmbowl: " << e.what() << " (see --help)\n";
        result.exitCode = 2;
        return result;
    }
    if (*framesOpt) o.frames = frames;
    else if (!o.screenshot.empty()) o.frames = 30;
    o.validate = validateOpt->count() > 0;
    return result;
}

} // namespace app
