// A damaged publisher.json is reported where it is damaged, and none of its keys and tokens shows
// anywhere: not in the problems, not in what --validate or a game start prints, not in the log.
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "publisher/PubSDK.h"
#include "publisher/PublisherSettings.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

using engine::testing::ReadBytes;
using engine::testing::WriteBytes;

// Twelve characters each, so a masked one shows four and counts the other eight. The two have no
// piece of five in common, which lets a reported leak point to one of them.
const std::string TOKEN = "q7v2ktx9wmrh";
const std::string OTHER = "zp4hc8yd3nfa";

// The first piece of five characters of a secret that `text` holds; empty when none. Four show
// in a masked key ("q7v2...(+8)"), five would be more than the mask gives away.
std::string Leak(const std::string& text, const std::vector<std::string>& secrets) {
    // Slides a window of five over each secret: one of twelve characters gives eight pieces, from
    // i = 0 to 7. A secret shorter than five has no window and would never be found, so the cases
    // must list pieces of at least five.
    for (const std::string& secret : secrets)
        for (std::size_t i = 0; i + 5 <= secret.size(); ++i)
            if (text.find(secret.substr(i, 5)) != std::string::npos) return secret.substr(i, 5);
    return "";
}

// A code of -1 stays apart from every real exit code and stands for a game that did not end by
// itself, such as one stopped by a signal.
struct Ran {
    int code = -1;
    std::string output;  // stdout then stderr
};

// Runs the built game as a process of its own and waits for it. Its output goes through two files
// in the folder, which the next run overwrites, so the result has to be read before another call.
Ran RunGame(const engine::testing::TempFolder& folder, const std::string& args) {
    const std::string cmd = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl " + args + " > " + (folder / "out.txt").string() +
                            " 2> " + (folder / "err.txt").string();
    const int status = std::system(cmd.c_str());
    // The exit code can be taken from the status only if the process exited normally, so that is
    // asked first.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(folder / "out.txt") + ReadBytes(folder / "err.txt")};
}

// Gives each test its own writable copy of the shipped data, so publisher.json can be damaged
// without touching the real one.
class DamagedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        // Variables left in the developer's shell would be inherited by the games started here, so
        // they are cleared to leave publisher.json as the source under test. They are not put
        // back.
        for (const auto& name : Publisher::PublisherSettings::Names())
            unsetenv(engine::SettingEnvironmentName(Publisher::PublisherSettings::ENV_PREFIX, name).c_str());
        std::filesystem::copy(SWARMBOWL_ASSETS_DIR, data, std::filesystem::copy_options::recursive);
    }
    // The SDK's state outlives the objects of a test, so it is reset for whatever test comes next
    // in this process.
    void TearDown() override { Publisher::PubSDK::ResetForTests(); }

    // The log of a bootstrap that reads the settings of `data`.
    std::string BootstrapLog() {
        // The reset comes first so that each case starts its own bootstrap and not from the state
        // the last one left. Nothing is reset at the end, because the callers ask Initialized()
        // after this returns.
        Publisher::PubSDK::ResetForTests();
        testing_support::TestContext ctx(data);
        engine::LogCapture log;
        ctx.LoadText(R"({"objects": [{"name": "PubSDK", "components": [{"type": "PubSDK"}]}]})");
        ctx.Step();
        std::string text;
        for (const auto& e : log.Entries()) text += e.text + '\n';
        return text;
    }

    // The folder must stay declared before data, whose initial value is built from it: members are
    // initialised in the order of their declaration.
    engine::testing::TempFolder folder;
    std::filesystem::path data = folder / "data";
};

TEST_F(DamagedSettings, NoKeyOrTokenShowsInAnyProblemOutputOrLog) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> secrets;
    };
    const std::string T = TOKEN;
    // Where the damage splits the token, both halves are listed as secrets, since a message could
    // quote the text on either side of the bad byte. In the escapes \x01 and \xfe the next letter
    // is t, which is no hex digit, so the escape ends where it should.
    const Case cases[] = {
        {"a cut string", R"({"iosAppToken": ")" + OTHER + R"(", "androidAppToken": ")" + T, {T, OTHER}},
        {"a control character", "{\"androidAppToken\": \"q7v2k\x01tx9wmrh\"}", {"q7v2k", "tx9wmrh"}},
        {"a line break", "{\n  \"androidAppToken\": \"" + T + "\n}", {T}},
        {"a bad escape", R"({"androidAppToken": "q7v2k\qtx9wmrh"})", {"q7v2k", "tx9wmrh"}},
        {"a short \\u escape", R"({"androidAppToken": ")" + T + R"(\u12"})", {T}},
        {"bad UTF-8", "{\"androidAppToken\": \"q7v2k\xff\xfetx9wmrh\"}", {"q7v2k", "tx9wmrh"}},
        {"cut after the key", R"({"appLovinSdkKey": ")" + OTHER + R"(", "androidAppToken": )", {OTHER}},
        {"a token as a number", R"({"androidAppToken": 48151623421234})", {"48151623421234"}},
        {"a number too large", R"({"androidAppToken": 48151623e99999})", {"48151623e99999"}},
        {"a token without quotes", R"({"androidAppToken": )" + T + "}", {T}},
        {"an object in its place", R"({"androidAppToken": {"value": ")" + T + R"("}})", {T}},
        {"a list in its place", R"({"androidAppToken": [")" + T + R"("]})", {T}},
        {"a duplicated key", R"({"androidAppToken": ")" + T + R"(", "androidAppToken": ")" + OTHER + R"("})", {T, OTHER}},
        {"a trailing comma", R"({"androidAppToken": ")" + T + R"(",})", {T}},
        {"a stray byte after the value", R"({"androidAppToken": ")" + T + R"("x})", {T}},
        {"a stray byte after the file", R"({"androidAppToken": ")" + T + R"("}x)", {T}},
        {"a token as a key", R"({"androidAppToken": "", ")" + T + R"(": ""})", {T}},
        {"a token as a key twice", R"({")" + T + R"(": "", ")" + T + R"(": ""})", {T}},
        {"a token as a key without a value", R"({"androidAppToken": "", ")" + T + R"("})", {T}},
        {"a token where a picture would be named",
         R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": ")" + T + R"("}]}]})", {T}},
    };
    // Keeps the stored preferences and events of these runs inside the temporary folder.
    const std::string store = " --prefs " + (folder / "p.sqlite3").string() + " --analytics " + (folder / "a.jsonl").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(data / "publisher.json", c.text);

        engine::DataProblems problems;
        Publisher::PublisherSettings::Read(data, problems);
        // Without a reported problem the leak check below would pass on an empty text and prove
        // nothing, so the test stops here.
        ASSERT_FALSE(problems.empty()) << "the damage is reported";
        const std::string text = engine::FormatProblems(problems);
        EXPECT_NE(text.find("publisher.json: "), std::string::npos) << text;
        EXPECT_EQ(Leak(text, c.secrets), "") << text;

        const Ran validate = RunGame(folder, "--validate --data " + data.string());
        EXPECT_EQ(validate.code, 2) << validate.output;
        EXPECT_EQ(Leak(validate.output, c.secrets), "") << validate.output;

        // Removes the events of the previous case, so that a leak found in this file belongs to
        // the case being run.
        std::filesystem::remove(folder / "a.jsonl");
        const Ran start = RunGame(folder, "--headless --frames 30 --verbose --data " + data.string() + store);
        EXPECT_EQ(start.code, 2) << start.output;
        EXPECT_NE(start.output.find("publisher.json"), std::string::npos) << start.output;
        EXPECT_EQ(Leak(start.output, c.secrets), "") << start.output;
        EXPECT_EQ(Leak(ReadBytes(folder / "a.jsonl"), c.secrets), "");

        // The same damage once more inside the test's process, where the log entries themselves
        // can be read and the SDK can be asked whether it started.
        const std::string log = BootstrapLog();
        EXPECT_FALSE(Publisher::PubSDK::Initialized());
        EXPECT_NE(log.find("publisher.json"), std::string::npos) << log;
        EXPECT_EQ(Leak(log, c.secrets), "") << log;
    }
}

TEST_F(DamagedSettings, SoundKeysDoNotShowInAGamesOutputOrItsEvents) {
    std::string text = "{";
    // Every setting gets the same token followed by its own name. The values differ, yet a search
    // for pieces of the one token covers them all.
    for (const auto& name : Publisher::PublisherSettings::Names()) text += "\"" + name + "\": \"" + TOKEN + name + "\", ";
    // The loop leaves ", " after the last entry. Cutting two characters removes it, as a trailing
    // comma would make the file a damaged one.
    WriteBytes(data / "publisher.json", text.substr(0, text.size() - 2) + "}");
    const std::string store = " --prefs " + (folder / "p.sqlite3").string() + " --analytics " + (folder / "a.jsonl").string();
    const Ran start = RunGame(folder, "--headless --autoplay 1 --verbose --data " + data.string() + store);
    EXPECT_EQ(start.code, 0) << start.output;
    // Shows that events were really reported, so the check of the run's output for leaks is not
    // made on a silent game.
    EXPECT_NE(start.output.find("[info] Analytics: "), std::string::npos) << "the run reported events: " << start.output;
    EXPECT_EQ(Leak(start.output, {TOKEN}), "") << start.output;
    EXPECT_EQ(Leak(ReadBytes(folder / "a.jsonl"), {TOKEN}), "");
    EXPECT_EQ(Leak(BootstrapLog(), {TOKEN}), "");
    // This has to follow the BootstrapLog call above, which is what starts the SDK in this
    // process.
    EXPECT_TRUE(Publisher::PubSDK::Initialized());
}

} // namespace
