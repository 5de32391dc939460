/*
 * Turns argv into an Options, or into an exit code once the help or a refusal has been printed.
 * CLI11 splits the arguments and lays out the help. Counts, seed, frame rate and size arrive as
 * text, are checked during the parse by the small parsers at the top, and are converted by the
 * same parsers afterwards, so those results can be dereferenced without a test. After the parse
 * come the check of combinations, the conversions, and last the test for a headless run without an
 * end, which reads the converted values. A refusal is printed to stderr and gives exit code 2.
 */
#include "app/CommandLine.h"

#include "app/OptionCombinations.h"
#include "engine/core/SceneManager.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace app {
namespace {

// Every value is read as text and checked by these, so that a bad one is one line in our words
// rather than CLI11's ("Value abc not in range 1.000000 to 1000.000000").

std::optional<long long> PositiveCount(const std::string& s) {
    // strtoll itself accepts a leading sign, so "+5" has to be turned away before the call.
    if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number. Trailing text shows in *end: "12x" leaves end on the x and
    // "abc" leaves it on the a, and both are refused.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v <= 0) return std::nullopt;
    return v;
}

// Unlike PositiveCount this takes 0. The digit test on the first character shuts out blanks and
// signs alike. 18446744073709551615 passes; one more makes strtoull report a range error in errno,
// and the text is refused.
std::optional<std::uint64_t> Seed(const std::string& s) {
    // strtoull would take "-1" as 18446744073709551615.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<double> Fps(const std::string& s) {
    // strtod skips leading blanks, so they are refused before it sees them.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan". A NaN compares false with both bounds and would pass
    // them, so isfinite has to be asked as well; a number too large for a double comes back
    // infinite and fails there too.
    if (*end || !std::isfinite(v) || v < 1 || v > 1000) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> Size(const std::string& s) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    // "720x1280" is cut at the first x into "720" and "1280". A missing side ("x720") is an empty
    // text, and a third one ("1x2x3") leaves "2x3" on the right; PositiveCount refuses both.
    auto w = PositiveCount(s.substr(0, x)), h = PositiveCount(s.substr(x + 1));
    // The sides are still long long here. Comparing them with MAX_SIDE before the casts to int
    // below keeps a huge number from being cut down to a plausible one.
    if (!w || !h || *w > MAX_SIDE || *h > MAX_SIDE) return std::nullopt;
    return std::pair<int, int>(int(*w), int(*h));
}

// Makes a CLI11 validator out of a parser or a yes/no test: `parse` may return an optional or a
// bool, as its result is merely tested. `name` becomes the description CLI11 appends to the
// value's type in the help, so the calls below pass an empty one to keep that to "K" or "FILE".
template <class F> CLI::Validator Check(F parse, std::string expected, std::string name) {
    return CLI::Validator(
        [parse, expected](const std::string& s) {
            // For CLI11 an empty string means the value is good, and other text is the error,
            // which it prefixes with the option's name: --fps abc becomes "--fps: expected frames
            // per second from 1 to 1000, got 'abc'".
            return parse(s) ? std::string() : "expected " + expected + ", got '" + s + "'";
        },
        std::move(name));
}

// CLI11's own errors, said our way.
std::string Explain(const CLI::ParseError& e) {
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string what = e.what();
        // CLI11 lists the leftover arguments after ": "; what stands before it is replaced. Should
        // the wording hold no colon, the whole message is shown.
        auto colon = what.find(": ");
        return "unknown option or argument " + (colon == std::string::npos ? what : what.substr(colon + 2));
    }
    // This sentence fits because --screenshot with --headless is the one pair declared with
    // excludes() below. A second pair would need the message to tell them apart.
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) return "--screenshot draws a picture, so it cannot run --headless";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        std::string what = e.what();
        std::string name = what.substr(0, what.find(':'));
        // Too few and too many values arrive as the same exception type, so CLI11's own wording
        // decides which it was; a change of that wording would turn a missing value into "was
        // given more".
        if (what.find("missing") != std::string::npos) return name + " needs a value";
        return name + " takes one value and was given more";
    }
    return e.what();  // our validators' messages ("--fps: expected ..."), already ours
}

// Breaks `text` into lines of at most `width` characters at spaces.
std::string Wrap(const std::string& text, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space that would join the word to the line. With width 5, "aa bb cc" gives
        // "aa bb" (2 + 1 + 2 fits exactly) and then "cc". The test for an empty line lets a word
        // longer than the width stand uncut on a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    // The last line gets no newline; callers that need one add it.
    return out + line;
}

constexpr std::size_t HELP_COLUMN = 24;  // where the descriptions start
constexpr std::size_t HELP_WIDTH = 100;  // the longest help line

// The help without CLI11's "Needs:" and "Excludes:" notes: each description says in words what
// its option goes with.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() { column_width(HELP_COLUMN); }
    std::string make_option_opts(const CLI::Option* opt) const override {
        // A type size of 0 marks a flag, which takes no value and so shows no type name.
        return opt->get_type_size() != 0 ? " " + opt->get_type_name() : "";
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        // The description shares the line with the option's column, which leaves 100 - 24 = 76
        // characters for it.
        return Wrap(opt->get_description(), HELP_WIDTH - HELP_COLUMN);
    }
    std::string make_footer(const CLI::App*) const override {
        std::string out;
        for (const char* paragraph : {FOOTER_RANDOM, FOOTER_EACH}) out += "\n" + Wrap(paragraph, HELP_WIDTH) + "\n";
        return out;
    }

private:
    static constexpr const char* FOOTER_RANDOM =
        "Without --seed the seed is 0, so the game's own chances come out the same every time: a headless run "
        "repeats like a seeded one. What differs from run to run is the analytics user id (a new one every run) "
        "and the times the analytics events are stamped with; in a window the frames also take their real time.";
    static constexpr const char* FOOTER_EACH =
        "With --each every level is played in an engine of its own, so --record, --state-log and --sound-log write "
        "one file per run, named after the level and the bot's line: --sound-log s.log gives s-level01-good.log, "
        "s-level02-good.log and so on (with --careless or --report also s-level01-careless.log). --analytics FILE "
        "collects the events of every run.";
};

} // namespace


// CLI11 writes straight into `o`, a reference to result.options, while it parses, so after a
// refusal the options may be partly filled. Callers should look at exitCode first.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Swarm Bowl: steer a swarm of balls down the track and bowl the giant pins.", "swarmbowl"};
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.set_help_flag("-h,--help", "print this help and exit")->group("Help");
    std::string frames, seed, fps, size, autoplay;

    // What to run; without any of these, the game in a window.
    const std::string run = "What to run (without any of these: the game in a window)";
    auto* headlessOpt = cli.add_flag("--headless", o.headless,
                                     "run without a window or sound, each frame 1/F seconds of game time (--fps F); it "
                                     "needs --frames K, --input FILE (it then stops after the script's last line) or "
                                     "--autoplay N")
                            ->group(run);
    // The option pointer is kept so that the code after the parse can ask whether --frames was
    // given.
    auto* framesOpt = cli.add_option("--frames", frames, "run K frames, then exit 0")
                          ->check(Check(PositiveCount, "a positive whole number", ""))
                          ->type_name("K")
                          ->group(run);
    // Refused now rather than after rendering every frame.
    auto inExistingFolder = [](const std::string& s) {
        const std::filesystem::path folder = std::filesystem::path(s).parent_path();
        // A bare name such as "shot.png" has an empty parent path, which means the current folder,
        // so it passes without a look at the disk.
        return !s.empty() && (folder.empty() || std::filesystem::is_directory(folder));
    };
    auto* shotOpt = cli.add_option("--screenshot", o.screenshot,
                                   "render K frames (--frames K, default 30) on a fixed clock, write the last as a PNG "
                                   "and exit; it draws, so not with --headless")
                        ->check(Check(inExistingFolder, "a PNG file in a folder that exists", ""))
                        ->type_name("FILE")
                        ->group(run);
    // CLI11 applies the exclusion in both directions, so the order of the two options on the
    // command line does not matter.
    shotOpt->excludes(headlessOpt);
    auto* autoplayOpt = cli.add_option("--autoplay", autoplay,
                                       "with --headless: a bot plays N levels from the stored progress on and prints a "
                                       "line for each, then a summary")
                            ->check(Check(PositiveCount, "a positive whole number", ""))
                            ->type_name("N")
                            ->needs(headlessOpt)
                            ->group(run);
    // The value is optional: a plain --validate leaves validatePath empty, which stands for every
    // data file. The path therefore cannot tell whether the option was given, and its count is
    // asked after the parse.
    auto* validateOpt = cli.add_option("--validate", o.validatePath,
                                       "check every data file, or the one given: each problem on a line of its own and "
                                       "exit 2, or a line saying how many files were checked")
                            ->expected(0, 1)
                            ->type_name("[PATH]")
                            ->group(run);
    cli.add_flag("--prefs-dump", o.prefsDump, "print every stored preference (key, type, value) and exit")->group(run);
    cli.add_flag("--analytics-dump", o.analyticsDump, "print every recorded analytics event, one per line, and exit")
        ->group(run);

    const std::string bot = "The bot (with --autoplay)";
    // The needs() calls form a chain: --report needs --each, which needs --autoplay, which needs
    // --headless. Leaving out a link fails the parse, so the code after it need not check these
    // again.
    auto* eachOpt = cli.add_flag("--each", o.autoplayEach,
                                 "play every level of the collection once (at most N), each from a temporary store in "
                                 "which the level before it is the highest won")
                        ->needs(autoplayOpt)
                        ->group(bot);
    cli.add_flag("--careless", o.careless, "never steer: the bot goes straight down the middle")
        ->needs(autoplayOpt)
        ->group(bot);
    cli.add_flag("--autoplay-stand", o.autoplayStand,
                 "play the levels on the bot's test stand instead (the SwarmDemo scene's gameplay with a level "
                 "cloned in): no menus, and the store is only read")
        ->needs(autoplayOpt)
        ->group(bot);
    cli.add_option("--report", o.reportFile,
                   "with --each: also play the other line of every level, and write the balance report of both lines "
                   "to FILE as one HTML page")
        ->type_name("FILE")
        ->needs(eachOpt)
        ->group(bot);

    const std::string common = "Common";
    cli.add_option("--seed", seed,
                   "seed of the game's random generator (default 0; see below for what else differs between runs)")
        ->check(Check(Seed, "a whole number from 0 to 18446744073709551615", ""))
        ->type_name("S")
        ->group(common);
    cli.add_option("--data", o.dataDir, "folder of the data files (default: the repository's assets/)")
        ->check(Check([](const std::string& s) { return std::filesystem::is_directory(s); }, "a data folder that exists", ""))
        ->type_name("DIR")
        ->group(common);
    // The form of the name is all that is checked here. Whether the scene exists in the data
    // folder is found out by FirstSceneRefusal when the game starts.
    cli.add_option("--scene", o.scene,
                   "first scene to load, a file of DIR/scenes/ (default Entry, the game; the screens of the game "
                   "run only beside Entry)")
        ->check(Check([](const std::string& s) { return engine::SceneManager::IsValidSceneName(s); },
                      "a scene name (letters, digits, _ and -)", ""))
        ->type_name("NAME")
        ->group(common);
    cli.add_option("--fps", fps, "frames per second of a headless run or a screenshot, and the window's pace without "
                                 "vsync (default 60)")
        ->check(Check(Fps, "frames per second from 1 to 1000", ""))
        ->type_name("F")
        ->group(common);
    // The 8192 in the message is MAX_SIDE written out by hand, so the two have to change together.
    cli.add_option("--size", size, "window, headless screen and screenshot size in pixels (default 720x1280)")
        ->check(Check(Size, "a size in pixels as WIDTHxHEIGHT, like 720x1280 (each side 1 to 8192)", ""))
        ->type_name("WxH")
        ->group(common);
    cli.add_option("--prefs", o.prefsFile, "preferences store to use (default: $XDG_DATA_HOME/swarmbowl/prefs.sqlite3)")
        ->type_name("FILE")
        ->group(common);
    cli.add_option("--analytics", o.analyticsFile,
                   "analytics event file to use (default: analytics.jsonl beside the preferences store)")
        ->type_name("FILE")
        ->group(common);
    // is_regular_file is false for a folder as well as for a missing path, so both are refused
    // during the parse.
    cli.add_option("--input", o.inputScript, "play scripted input from FILE (not with --autoplay: the bot is the input)")
        ->check(Check([](const std::string& s) { return std::filesystem::is_regular_file(s); },
                      "an input script file that exists", ""))
        ->type_name("FILE")
        ->group(common);
    cli.add_option("--record", o.recordFile, "record the session's input to FILE (replay it with --input and the same --seed)")
        ->type_name("FILE")
        ->group(common);
    cli.add_option("--state-log", o.stateLogFile, "write a line per frame to FILE: the frame and a hash of the game's state")
        ->type_name("FILE")
        ->group(common);
    cli.add_option("--sound-log", o.soundLog, "write a line per sound as it starts to FILE: the game time and the clip's name")
        ->type_name("FILE")
        ->group(common);
    cli.add_flag("--verbose", o.verbose,
                 "also print the log's info lines (fades, analytics events, preferences writes, the demo scenes' "
                 "stories); warnings and errors always print")
        ->group(common);

    // Marks the shared result as refused and returns a copy of it, so a caller has to return what
    // it gets; calling refuse alone would let parsing carry on.
    auto refuse = [&](const std::string& why) {
        std::cerr << "swarmbowl: " << why << " (see --help)\n";
        result.exitCode = 2;
        return result;
    };
    try {
        // CallForHelp derives from ParseError, so its handler has to stand first; the other way
        // round, --help would end as a refusal with exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11 leaves two blank lines between groups; one reads better.
        std::string help = cli.help();
        // Each round drops one newline of the first run of three and searches again from the
        // start, so longer runs shrink as well: four newlines take two rounds to become two, which
        // is one blank line.
        for (auto at = help.find("\n\n\n"); at != std::string::npos; at = help.find("\n\n\n")) help.erase(at, 1);
        std::cout << help;
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        return refuse(Explain(e));
    }
    std::vector<std::string> given;
    // Collects the names of the options that were really given, for instance "--headless";
    // defaults do not count as given.
    for (const CLI::Option* opt : cli.get_options())
        if (opt->count() > 0) given.push_back(opt->get_name());
    if (std::string why = RefusedCombination(given); !why.empty()) return refuse(why);

    // An Option tests true when it was given. The dereference is sound because the same
    // PositiveCount accepted this text during the parse. Without --frames a screenshot gets 30
    // frames, which also gives its run an end.
    if (*framesOpt) o.frames = *PositiveCount(frames);
    else if (!o.screenshot.empty()) o.frames = 30;
    // These three texts start out empty and their validators refuse an empty value, so a text that
    // is not empty means the option was given. Otherwise the default in Options stays.
    if (!seed.empty()) o.seed = *Seed(seed);
    if (!fps.empty()) o.fps = *Fps(fps);
    if (!size.empty()) std::tie(o.width, o.height) = *Size(size);
    if (*autoplayOpt) o.autoplay = *PositiveCount(autoplay);
    o.validate = validateOpt->count() > 0;
    // Validating and the two dumps print and exit without running frames, so they need nothing
    // that ends a run.
    const bool runsGame = !o.validate && !o.prefsDump && !o.analyticsDump;
    // This has to follow the conversions, since frames and autoplay are empty until then. For
    // example, --headless --seed 3 is refused here, while adding --frames 10 lets it through.
    if (o.headless && runsGame && !o.frames && o.inputScript.empty() && !o.autoplay)
        return refuse("--headless needs --frames K, --input FILE or --autoplay N: without one of them it would run "
                      "forever and show nothing");
    return result;
}

} // namespace app
