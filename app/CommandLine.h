#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Everything the command line can set.
struct Options {
    bool headless = false;
    std::optional<long long> frames;     // run this many frames, then exit 0
    std::uint64_t seed = 0;
    std::string dataDir = SWARMBOWL_ASSETS_DIR;
    std::string scene = "Entry";
    bool validate = false;
    std::string validatePath;            // empty: every data file
    double fps = 60;                     // frame rate of a headless run (fixed frame time 1/fps)
    std::string prefsFile;               // empty: the default preferences store
    bool prefsDump = false;              // print the stored preferences and exit
    std::string analyticsFile;           // empty: analytics.jsonl beside the preferences store
    bool analyticsDump = false;          // print the recorded analytics events and exit
    std::string inputScript;             // scripted input to play
    std::string recordFile;              // where to record the session's input
    std::string stateLogFile;            // where to log the hash of the game's state every frame
    std::string screenshot;              // render the frames, write the last one as a PNG and exit
    std::string soundLog;                // write one line per sound as it starts (game time, name)
    int width = 720;                     // window, headless screen and screenshot size in pixels
    int height = 1280;
    std::optional<long long> autoplay;   // the bot plays this many levels (--each: at most this many)
    bool autoplayEach = false;           // every level of the collection once, each from a store of its own
    bool careless = false;               // the bot never steers
    bool autoplayStand = false;          // the bot plays the levels on its test stand, without the menus
    std::string reportFile;              // --each: the balance report (HTML) to write
    bool verbose = false;                // print the log's info lines too, not only warnings and errors
};

/// The longest side --size takes.
inline constexpr int MAX_SIDE = 8192;

/// The parse result: options, or an exit code with what was printed.
struct ParseResult {
    Options options;
    std::optional<int> exitCode;  // set when the program should stop now (help: 0, bad input: 2)
};

/// Parses argv. Unknown options, bad values and options given together that do not go together
/// (see OptionCombinations.h) print one line to stderr and give exit code 2, as does --headless
/// with none of --frames, --input and --autoplay (it would run forever).
ParseResult ParseCommandLine(int argc, const char* const* argv);

} // namespace app
