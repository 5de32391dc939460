/*
 * Turns argv into an Options value or an exit code. CLI11 writes plain texts and flags straight
 * into the options, while numbers and sizes arrive as local text that goes through its parser
 * twice: once inside a validator, which only accepts or refuses it, and again after the parse to
 * get the value. A parse error goes through Explain, which words it for the user. The rule that a
 * headless run must have an end is checked last, on filled options, so a caller must look at
 * exitCode before using them.
 */
#include "app/CommandLine.h"

#include "engine/core/SceneManager.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace app {
namespace {

// Every value is read as text and checked by these, so that a bad one is one line in our words
// rather than CLI11's ("Value abc not in range 1.000000 to 1000.000000").

std::optional<long long> PositiveCount(const std::string& s) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // refuse a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // Parsing stops at the first character that is no digit: 12x leaves end at the x and is
    // refused, and so is 0. A number past the range of long long sets errno.
    if (errno || *end || v <= 0) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> Seed(const std::string& s) {
    // strtoull would take "-1" as 18446744073709551615.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    // Zero is a valid seed, so only leftover text and overflow are refused: 18446744073709551616
    // is one too many and sets errno.
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<double> Fps(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads nan and inf. A nan makes both range comparisons false and would slip
    // through without isfinite; 1e2 is accepted as 100.
    if (*end || !std::isfinite(v) || v < 1 || v > 1000) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> Size(const std::string& s) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    // 720x1280 splits into 720 and 1280. With 720x the height is empty, and with 1x2x3 it is 2x3,
    // so PositiveCount refuses both.
    auto w = PositiveCount(s.substr(0, x)), h = PositiveCount(s.substr(x + 1));
    // The limit is tested on the long long values, so the casts to int below cannot cut off a
    // larger count.
    if (!w || !h || *w > MAX_SIDE || *h > MAX_SIDE) return std::nullopt;
    return std::pair<int, int>(int(*w), int(*h));
}

// An empty string tells CLI11 that the value is good; other text is the error. The parser may
// return an optional or a bool, since only its truth is used. The lambda holds copies because the
// validator outlives this call.
template <class F> CLI::Validator Check(F parse, std::string expected, std::string name) {
    return CLI::Validator(
        [parse, expected](const std::string& s) {
            return parse(s) ? std::string() : "expected " + expected + ", got '" + s + "'";
        },
        std::move(name));
}

// CLI11's own errors, said our way.
std::string Explain(const CLI::ParseError& e) {
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string what = e.what();
        auto colon = what.find(": ");
        return "unknown option or argument " + (colon == std::string::npos ? what : what.substr(colon + 2));
    }
    // The message can be fixed because --screenshot with --headless is the one exclusion declared;
    // a second excludes call would get this text too.
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) return "--screenshot draws a picture, so it cannot run --headless";
    // The option's name stands before the first colon, and the word missing in CLI11's text tells
    // too few values from too many.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        std::string what = e.what();
        std::string name = what.substr(0, what.find(':'));
        if (what.find("missing") != std::string::npos) return name + " needs a value";
        return name + " takes one value and was given more";
    }
    return e.what();  // our validators' messages ("--fps: expected ..."), already ours
}

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Swarm Bowl: steer a swarm of balls down the track and bowl the giant pins.", "swarmbowl"};
    cli.add_flag("--headless", o.headless,
                 "run without a window, sound or real time; needs --frames K, or --input FILE (then it "
                 "stops after the script's last line)");
    std::string frames, seed, fps, size;
    auto* framesOpt = cli.add_option("--frames", frames, "run K frames, then exit 0")
                          ->check(Check(PositiveCount, "a positive whole number", ""))
                          ->type_name("K");
    cli.add_option("--seed", seed, "seed of the random generator (a seeded headless run repeats exactly)")
        ->check(Check(Seed, "a whole number from 0 to 18446744073709551615", ""))
        ->type_name("S");
    cli.add_option("--data", o.dataDir, "folder of the data files (default: the repository's assets/)")->type_name("DIR");
    cli.add_option("--scene", o.scene, "first scene to load (default Entry)")
        ->check(Check([](const std::string& s) { return engine::SceneManager::IsValidSceneName(s); },
                      "a scene name (letters, digits, _ and -)", ""))
        ->type_name("NAME");
    auto* validateOpt = cli.add_option("--validate", o.validatePath, "check every data file, or the one given; exit 2 on problems")
                            ->expected(0, 1)
                            ->type_name("[PATH]");
    cli.add_option("--prefs", o.prefsFile, "preferences store to use (default: $XDG_DATA_HOME/swarmbowl/prefs.sqlite3)")
        ->type_name("FILE");
    cli.add_flag("--prefs-dump", o.prefsDump, "print every stored preference (key, type, value) and exit");
    cli.add_option("--analytics", o.analyticsFile, "analytics event file to use (default: analytics.jsonl beside the preferences store)")
        ->type_name("FILE");
    cli.add_flag("--analytics-dump", o.analyticsDump, "print every recorded analytics event, one per line, and exit");
    cli.add_option("--input", o.inputScript, "play scripted input from FILE")
        ->check(Check([](const std::string& s) { return std::filesystem::is_regular_file(s); }, "an input script file that exists",
                      ""))
        ->type_name("FILE");
    cli.add_option("--record", o.recordFile, "record this session's input to FILE (replay with --input and the same --seed)")
        ->type_name("FILE");
    cli.add_option("--state-log", o.stateLogFile, "write one line per frame to FILE: the frame and a hash of the game's state")
        ->type_name("FILE");
    cli.add_option("--sound-log", o.soundLog, "write one line per sound as it starts to FILE: game time, name")
        ->type_name("FILE");
    // Refused now rather than after rendering every frame.
    auto inExistingFolder = [](const std::string& s) {
        const std::filesystem::path folder = std::filesystem::path(s).parent_path();
        return !s.empty() && (folder.empty() || std::filesystem::is_directory(folder));
    };
    auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "render K frames (--frames, default 30), write the last as a PNG and exit")
                       ->check(Check(inExistingFolder, "a PNG file in a folder that exists", ""))
                       ->type_name("FILE");
    // get_option throws for an unknown name, so --headless must be added before this line.
    shotOpt->excludes(cli.get_option("--headless"));
    cli.add_option("--fps", fps, "frames per second of a headless run (default 60)")
        ->check(Check(Fps, "frames per second from 1 to 1000", ""))
        ->type_name("F");
    cli.add_option("--size", size,
                   "window, headless screen and screenshot size in pixels, WIDTHxHEIGHT (default 720x1280)")
        ->check(Check(Size, "a size in pixels as WIDTHxHEIGHT, like 720x1280 (each side 1 to 8192)", ""))
        ->type_name("WxH");
    std::string autoplay;
    auto* autoplayOpt = cli.add_option("--autoplay", autoplay, "with --headless: a bot plays N levels from the stored progress on")
                            ->check(Check(PositiveCount, "a positive whole number", ""))
                            ->type_name("N")
                            ->needs(cli.get_option("--headless"));
    cli.add_flag("--each", o.autoplayEach, "with --autoplay: every level once (at most N), each from a store of its own")
        ->needs(autoplayOpt);
    cli.add_flag("--careless", o.careless, "with --autoplay: the bot never steers")->needs(autoplayOpt);
    cli.add_flag("--autoplay-stand", o.autoplayStand, "with --autoplay: the levels on the bot's stand, without menus or stored progress")
        ->needs(autoplayOpt);
    // The needs calls form a chain: --report asks for --each, that for --autoplay, and that for
    // --headless.
    cli.add_option("--report", o.reportFile, "with --autoplay --each: write the balance report (HTML) to FILE")
        ->type_name("FILE")
        ->needs(cli.get_option("--each"));
    // Help is caught first because CallForHelp is itself a ParseError and would otherwise be
    // printed as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "swarmbowl: " << Explain(e) << " (see --help)\n";
        result.exitCode = 2;
        return result;
    }
    // The dereferences from here on rely on the validators: parse has already refused any text for
    // which these functions return nothing. A screenshot without --frames gets 30 frames.
    if (*framesOpt) o.frames = *PositiveCount(frames);
    else if (!o.screenshot.empty()) o.frames = 30;
    if (!seed.empty()) o.seed = *Seed(seed);
    if (!fps.empty()) o.fps = *Fps(fps);
    if (!size.empty()) std::tie(o.width, o.height) = *Size(size);
    if (*autoplayOpt) o.autoplay = *PositiveCount(autoplay);
    // validatePath is empty both without the option and with a bare --validate, so the count
    // decides.
    o.validate = validateOpt->count() > 0;
    // Each option tested here either gives the run an end or asks for something other than
    // playing, so --headless --autoplay 3 passes.
    if (o.headless && !o.frames && o.inputScript.empty() && !o.autoplay && !o.validate && !o.prefsDump && !o.analyticsDump) {
        std::cerr << "swarmbowl: --headless needs --frames K or --input FILE: without either it would run "
                     "forever and show nothing (see --help)\n";
        result.exitCode = 2;
    }
    return result;
}

} // namespace app
