// The bot's options on the command line: what they need, and what a good line sets.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests check which bot options the parser refuses on their own and what a complete line
// sets. Each test goes through this helper, which puts the program name in front and swallows what
// the parser writes to stderr, so only the result is judged.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "swarmbowl");
    testing::internal::CaptureStderr();
    auto result = app::ParseCommandLine(static_cast<int>(args.size()), args.data());
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(AutoplayCommandLine, EachOptionNeedsTheOneItBelongsTo) {
    // The rows with --frames 5 are complete headless runs without their last option, so the
    // refusal can come only from the missing --autoplay.
    const std::vector<std::vector<const char*>> refused = {
        {"--autoplay", "3"},                                                 // needs --headless
        {"--headless", "--autoplay", "0"},                                   // a positive count
        {"--headless", "--autoplay", "x"},
        {"--headless", "--frames", "5", "--each"},                           // needs --autoplay
        {"--headless", "--frames", "5", "--careless"},
        {"--headless", "--autoplay", "3", "--report", "r.html"},             // needs --each
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args.back());
        // The exit code is optional, so a line that is wrongly accepted has none and fails this
        // comparison as well.
        EXPECT_EQ(Parse(args).exitCode, 2);
    }
}

TEST(AutoplayCommandLine, AHeadlessAutoplayRunsWithoutAFrameCount) {
    auto p = Parse({"--headless", "--autoplay", "20", "--each", "--careless", "--report", "r.html", "--autoplay-stand"});
    ASSERT_FALSE(p.exitCode);
    EXPECT_EQ(p.options.autoplay, 20);
    EXPECT_TRUE(p.options.autoplayEach);
    EXPECT_TRUE(p.options.careless);
    EXPECT_TRUE(p.options.autoplayStand);
    EXPECT_EQ(p.options.reportFile, "r.html");
    EXPECT_FALSE(p.options.frames) << "the bot stops after its levels";
    // The same kind of line without the flags shows that they are off unless asked for.
    auto plain = Parse({"--headless", "--autoplay", "2"});
    ASSERT_FALSE(plain.exitCode);
    EXPECT_FALSE(plain.options.autoplayEach);
    EXPECT_FALSE(plain.options.careless);
}

} // namespace
