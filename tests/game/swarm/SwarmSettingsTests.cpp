/*
 * Feeds small JSON texts to SwarmSettings::FromJson and checks the resulting maxBalls together
 * with the problem list. A missing or rejected value leaves maxBalls at 5000, and a rejected or
 * unknown one also adds exactly one problem naming the file and the JSON path.
 */
#include "game/swarm/SwarmSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(SwarmSettings, MaxBallsIsAWholeNumberInItsRange) {
    struct Case {
        const char* json;
        int maxBalls;
        // A fragment to search for, so a row may leave out the end of the message.
        const char* problem;  // nullptr: none
    } cases[] = {
        {R"({})", 5000, nullptr},
        {R"({"game": {}})", 5000, nullptr},
        {R"({"game": {"maxBalls": 800}})", 800, nullptr},
        {R"({"game": {"maxBalls": 0}})", 5000, "/game/maxBalls: expected a whole number from 1 to 20000, got 0"},
        {R"({"game": {"maxBalls": 1e9}})", 5000, "/game/maxBalls: expected a whole number from 1 to 20000"},
        {R"({"game": {"maxBalls": 2.5}})", 5000, "/game/maxBalls: expected a whole number"},
        {R"({"game": {"maxBalls": "many"}})", 5000, "/game/maxBalls: expected a whole number"},
        {R"({"game": {"maxBall": 10}})", 5000, "/game/maxBall: unknown setting"},
        {R"({"game": 3})", 5000, "/game: expected an object"},
    };
    for (const auto& c : cases) {
        engine::DataProblems problems;
        SwarmSettings s = SwarmSettings::FromJson(nlohmann::json::parse(c.json), "project.json", problems);
        EXPECT_EQ(s.maxBalls, c.maxBalls) << c.json;
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.json;
        } else {
            // ASSERT, because the next lines index problems[0]; a wrong count ends the test and
            // skips the remaining rows.
            ASSERT_EQ(problems.size(), 1u) << c.json;
            EXPECT_NE(problems[0].ToString().find(c.problem), std::string::npos) << problems[0].ToString();
            EXPECT_NE(problems[0].ToString().find("project.json"), std::string::npos);
        }
    }
}

} // namespace
