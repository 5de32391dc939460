// The command line: good values arrive, every bad one is one line in our words and exit 2.
#include "app/CommandLine.h"
#include "app/Modules.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <vector>

namespace {

// Holds both things a case checks: the parser's result and the text it wrote to stderr while it
// ran.
struct Parsed {
    app::ParseResult result;
    std::string err;
};

// Runs the real parser on a made-up argument list. The list is taken by value, so putting the
// program name in front leaves the caller's table of cases as it was. The pointers in it are not
// owned, so the strings behind them must live until this returns.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "swarmbowl");
    // The capture has to start before the parser runs and be collected after it, or the error text
    // would go to the test's own output and err would stay empty.
    testing::internal::CaptureStderr();
    // The count is taken after the insertion, so it includes the program name as argc does:
    // {"--frames"} arrives as two arguments. The empty err is filled on the next line, once the
    // capture can be closed.
    Parsed p{app::ParseCommandLine(int(args.size()), args.data()), {}};
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

} // namespace

TEST(CommandLine, EveryBadValueIsOneLineInOurWordsAndExitTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* line;
    };
    // The numbers sit just past the limits: 1001 is one over the top frame rate, and 9000 is over
    // the 8192 allowed for a side. "0x10" has the right WIDTHxHEIGHT form and fails only because
    // its width is 0. The last rows before --data are refusals of combinations, where each value
    // is fine by itself.
    const Case cases[] = {
        {{"--seed", "-1"}, "swarmbowl: --seed: expected a whole number from 0 to 18446744073709551615, got '-1' (see --help)\n"},
        {{"--seed", "12x"}, "swarmbowl: --seed: expected a whole number from 0 to 18446744073709551615, got '12x' (see --help)\n"},
        {{"--fps", "abc"}, "swarmbowl: --fps: expected frames per second from 1 to 1000, got 'abc' (see --help)\n"},
        {{"--fps", "1001"}, "swarmbowl: --fps: expected frames per second from 1 to 1000, got '1001' (see --help)\n"},
        {{"--frames", "0"}, "swarmbowl: --frames: expected a positive whole number, got '0' (see --help)\n"},
        {{"--frames"}, "swarmbowl: --frames needs a value (see --help)\n"},
        {{"--seed", "1", "--seed", "2"}, "swarmbowl: --seed takes one value and was given more (see --help)\n"},
        {{"--size", "720"}, "swarmbowl: --size: expected a size in pixels as WIDTHxHEIGHT, like 720x1280 (each side 1 to 8192), got '720' (see --help)\n"},
        {{"--size", "0x10"}, "swarmbowl: --size: expected a size in pixels as WIDTHxHEIGHT, like 720x1280 (each side 1 to 8192), got '0x10' (see --help)\n"},
        {{"--size", "9000x10"}, "swarmbowl: --size: expected a size in pixels as WIDTHxHEIGHT, like 720x1280 (each side 1 to 8192), got '9000x10' (see --help)\n"},
        {{"--input", "/no/such/script"}, "swarmbowl: --input: expected an input script file that exists, got '/no/such/script' (see --help)\n"},
        {{"--scene", "../x"}, "swarmbowl: --scene: expected a scene name (letters, digits, _ and -), got '../x' (see --help)\n"},
        {{"--screenshot", "/no/such/folder/x.png"}, "swarmbowl: --screenshot: expected a PNG file in a folder that exists, got '/no/such/folder/x.png' (see --help)\n"},
        {{"--bogus"}, "swarmbowl: unknown option or argument --bogus (see --help)\n"},
        {{"--headless", "--screenshot", "x.png"}, "swarmbowl: --screenshot draws a picture, so it cannot run --headless (see --help)\n"},
        {{"--headless"}, "swarmbowl: --headless needs --frames K, --input FILE or --autoplay N: without one of them it would run forever and show nothing (see --help)\n"},
        {{"--data", "/no/such/folder"}, "swarmbowl: --data: expected a data folder that exists, got '/no/such/folder' (see --help)\n"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        // Comparing against an optional makes a missing exit code fail the check like a wrong one,
        // with no need to look inside first.
        EXPECT_EQ(p.result.exitCode, std::optional<int>(2)) << c.line;
        // The whole of stderr is compared, so a second line, a usage text or a missing line break
        // fails as well as wrong wording.
        EXPECT_EQ(p.err, c.line);
    }
}

TEST(CommandLine, AnOptionThatWouldDoNothingInItsModeIsRefusedAndOneThatWorksIsTaken) {
    // The script has to exist, because --input refuses a file that is not there and that message
    // would hide the one expected here. The string is named since the cases keep its c_str()
    // pointer, which is good only while the string lives.
    const std::string script = ::testing::TempDir() + "/cli_combination_script.txt";
    // The unnamed stream is destroyed at the end of this statement, so the line is written out and
    // the file closed before any case is parsed.
    std::ofstream(script) << "1 press 1 1\n";
    const std::string data = ::testing::TempDir();
    struct Case {
        std::vector<const char*> args;
        const char* line;  // nullptr: taken
    };
    // Each refused row names one option that has no effect and the mode that makes it so. When two
    // modes meet, as in --analytics-dump with --prefs-dump, the row also fixes which one is
    // blamed. The rows with nullptr guard the other side: a rule made too broad would refuse one
    // of them.
    const Case cases[] = {
        {{"--validate", "--seed", "3"}, "swarmbowl: --seed does nothing with --validate, which only checks the data files (see --help)\n"},
        {{"--validate", "--frames", "5"}, "swarmbowl: --frames does nothing with --validate, which only checks the data files (see --help)\n"},
        {{"--prefs-dump", "--scene", "Entry"}, "swarmbowl: --scene does nothing with --prefs-dump, which only prints the stored preferences (see --help)\n"},
        {{"--analytics-dump", "--prefs-dump"}, "swarmbowl: --analytics-dump does nothing with --prefs-dump, which only prints the stored preferences (see --help)\n"},
        {{"--analytics-dump", "--sound-log", "s.log"}, "swarmbowl: --sound-log does nothing with --analytics-dump, which only prints the recorded analytics events (see --help)\n"},
        {{"--headless", "--autoplay", "1", "--input", script.c_str()}, "swarmbowl: --input does nothing with --autoplay: the bot is the input (see --help)\n"},
        {{"--headless", "--autoplay", "1", "--scene", "Entry"}, "swarmbowl: --scene does nothing with --autoplay: the bot starts from \"Entry\", or from its stand with --autoplay-stand (see --help)\n"},
        {{"--headless", "--autoplay", "1", "--frames", "9"}, "swarmbowl: --frames does nothing with --autoplay: the bot stops after its levels (see --help)\n"},
        {{"--headless", "--autoplay", "1", "--each", "--prefs", "p.sqlite3"}, "swarmbowl: --prefs does nothing with --each: every level is played from a temporary store of its own (see --help)\n"},
        {{"--headless", "--autoplay", "1", "--autoplay-stand", "--analytics", "a.jsonl"}, "swarmbowl: --analytics does nothing with --autoplay-stand: the stand has no menus and no publisher objects, so nothing reports an event (see --help)\n"},
        {{"--validate", "--data", data.c_str(), "--verbose"}, nullptr},
        {{"--prefs-dump", "--prefs", "p.sqlite3", "--headless"}, nullptr},  // as the browser's page asks for it
        {{"--analytics-dump", "--prefs", "p.sqlite3", "--analytics", "a.jsonl", "--verbose"}, nullptr},
        {{"--headless", "--autoplay", "2", "--each", "--careless", "--seed", "4", "--fps", "30", "--size", "360x640", "--analytics", "a.jsonl",
          "--record", "r.input", "--state-log", "s.log", "--sound-log", "n.log", "--verbose"}, nullptr},
        {{"--headless", "--autoplay", "1", "--autoplay-stand", "--prefs", "p.sqlite3"}, nullptr},
        {{"--headless", "--input", script.c_str(), "--record", "r.input", "--state-log", "s.log", "--sound-log", "n.log", "--scene", "SwarmDemo"}, nullptr},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        // The taken cases must leave the loop here, because the checks below stream and compare
        // the line, and a null pointer cannot be used as a string.
        if (!c.line) {
            // This asks for no exit code at all. An exit code of 0, which --help gives, would fail
            // here too, since it also means that the game does not go on to run.
            EXPECT_FALSE(p.result.exitCode) << p.err;
            continue;
        }
        EXPECT_EQ(p.result.exitCode, std::optional<int>(2)) << c.line;
        EXPECT_EQ(p.err, c.line);
    }
    // The same run with and without the option, so a flag that is stuck on or stuck off fails one
    // of the two.
    EXPECT_TRUE(Parse({"--verbose", "--headless", "--frames", "1"}).result.options.verbose);
    EXPECT_FALSE(Parse({"--headless", "--frames", "1"}).result.options.verbose);
}

// The README's synopsis of the command line and --help name the same options: none is hidden from
// either.
TEST(CommandLine, HelpListsEveryOptionOfTheReadmesSynopsisAndNoOther) {
    // The help goes to stdout, which Parse does not capture. The two captures are of different
    // streams, so one may be open around the other.
    testing::internal::CaptureStdout();
    Parsed help = Parse({"--help"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(help.result.exitCode, std::optional<int>(0));

    std::ifstream readme(std::filesystem::path(SWARMBOWL_ASSETS_DIR).parent_path() / "README.md");
    // The braces make the end-of-stream iterator. A README that cannot be opened gives an empty
    // text, and the search for the heading below then stops the test.
    std::string text((std::istreambuf_iterator<char>(readme)), {});
    const auto section = text.find("\n## Command line");
    ASSERT_NE(section, std::string::npos);
    // The search for the closing fence starts four characters on, past the three backticks and the
    // line break of the opening one, which it would otherwise find again.
    const auto open = text.find("```\n", section), close = text.find("```", open + 4);
    ASSERT_NE(close, std::string::npos);
    const std::string synopsis = text.substr(open, close - open);

    // Collects the first group of every match. The set drops repeats and sorts, so the order and
    // the number of mentions do not matter when the two lists are compared.
    auto options = [](const std::string& s, const std::regex& pattern) {
        std::set<std::string> found;
        for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
        return found;
    };
    // Only an option at the start of an indented line counts, with "-h," allowed before it, so "
    // -h,--help" gives --help. An option mentioned inside another one's description is passed
    // over. The synopsis below has no such layout, so there any --word counts.
    const std::set<std::string> listed = options(out, std::regex(R"((?:^|\n)\s+(?:-h,)?(--[a-z-]+))"));
    const std::set<std::string> documented = options(synopsis, std::regex(R"((--[a-z-]+))"));
    EXPECT_EQ(listed, documented) << out;
    // Two empty sets would be equal, so this makes sure that the patterns found something.
    EXPECT_GE(listed.size(), 20u) << out;
    for (const char* note : {"Needs:", "Excludes:"}) EXPECT_EQ(out.find(note), std::string::npos) << out;
    EXPECT_NE(out.find("Without --seed the seed is 0"), std::string::npos) << "what is left to chance, said";
}

TEST(CommandLine, GoodValuesArrive) {
    const std::string script = ::testing::TempDir() + "/cli_script.txt";
    std::ofstream(script) << "1 press 1 1\n";
    // The seed is the largest 64-bit value, 2^64 - 1, which a parser going through a signed or
    // floating type could not carry exactly. The size is wider than it is high, so swapped sides
    // would show.
    Parsed p = Parse({"--seed", "18446744073709551615", "--fps", "30", "--size", "1280x720", "--headless", "--input",
                      script.c_str()});
    ASSERT_FALSE(p.result.exitCode) << p.err;
    const app::Options& o = p.result.options;
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.frames) << "a headless run with only a script runs until the script ends";

    // No --size is given, so these are the parser's defaults. They are held against the window's
    // own defaults and the headless screen, three places that must change together.
    app::Options defaults = Parse({"--headless", "--frames", "3"}).result.options;
    engine::WindowOptions window;
    EXPECT_EQ(defaults.width, window.width) << "the headless screen is the default window";
    EXPECT_EQ(defaults.height, window.height);
    EXPECT_EQ(engine::RenderModule::HEADLESS_SCREEN_SIZE, engine::Vector2(window.width, window.height));
}

TEST(CommandLine, WithoutADisplayOnlyAScreenshotGoesOffscreen) {
    // The test runs with the offscreen driver chosen; take the choice away for this check.
    const char* keep[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    // An optional keeps a variable that was unset apart from one set to an empty string, so each
    // can be put back as it was.
    std::vector<std::optional<std::string>> saved;
    for (const char* k : keep) {
        // The value is copied into a string before unsetenv, after which the pointer from getenv
        // may no longer be good.
        saved.push_back(std::getenv(k) ? std::optional<std::string>(std::getenv(k)) : std::nullopt);
        unsetenv(k);
    }
    app::Options play = Parse({}).result.options;
    EXPECT_NE(engine::Window::NoDisplayReason(app::WindowOptionsFor(play)).find("There is no display"), std::string::npos);
    app::Options shot = Parse({"--screenshot", "x.png"}).result.options;
    EXPECT_EQ(engine::Window::NoDisplayReason(app::WindowOptionsFor(shot)), "");
    // The options of the plain game are the same as in the first check, so only the variable can
    // change the answer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(engine::Window::NoDisplayReason(app::WindowOptionsFor(play)), "") << "asked for by the driver variable";
    // The test's own value goes first: the loop below sets only what was set before, and would
    // leave "offscreen" behind where there had been nothing.
    unsetenv("SDL_VIDEODRIVER");
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this and later
    // tests find the environment they started with.
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) setenv(keep[i], saved[i]->c_str(), 1);
}
