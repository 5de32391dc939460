// The publisher adapters: bus messages in, events with their parameters in the publisher's order out.
#include "engine/core/Errors.h"
#include "framework/messaging/Mediator.h"
#include "publisher/pellix/PellixAdapter.h"
#include "publisher/pellix/Messages.h"
#include "publisher/vantor/Messages.h"
#include "publisher/vantor/VantorAdapter.h"
#include "tests/publisher/PublisherFixture.h"

#include <functional>

namespace {

namespace PM = Publisher::Pellix::Messages;
namespace VM = Publisher::Vantor::Messages;

// Both adapters share one bus, so an expected list also shows that neither adapter reacts to the
// other publisher's messages.
const char* ADAPTERS = R"({"name": "Adapters", "components": [{"type": "PellixAdapter"}, {"type": "VantorAdapter"}]})";

// Demands a non-null result from the bus, so a message nobody took fails at once. ASSERT needs a
// void function and leaves only this helper, not the calling test.
template <class T> void Post(T message) { ASSERT_NE(Mediator::Post(message, Mediator::DEFAULT_NAME), nullptr); }

TEST_F(PublisherTest, PellixTurnsEachMessageIntoItsEvent) {
    Load(WithBus(ADAPTERS));
    struct Case {
        std::function<void()> post;
        const char* event;
    };
    // Fields a row leaves unset show their defaults: the first level_finished row sets only level,
    // result and time, so soft_c and the three fps values come out as 0. The second gives each
    // field a different number, so two swapped parameters would be noticed.
    const Case table[] = {
        {[] { PM::LevelStart m; m.levelId = "3"; Post(m); }, R"(Firebase level_start {"level_id":"3"})"},
        {[] {
             PM::LevelFinished m;
             m.levelId = "3";
             m.result = "win";
             m.time = 42;
             Post(m);
         },
         R"(Firebase level_finished {"level_id":"3","result":"win","time":42,"soft_c":0,"fps_avg":0,"fps_perc_1":0,"fps_perc_5":0})"},
        {[] {
             PM::LevelFinished m;
             m.levelId = "9";
             m.result = "fail";
             m.time = 1;
             m.softCurrency = 2;
             m.fpsAvg = 3;
             m.fpsPerc1 = 4;
             m.fpsPerc5 = 5;
             Post(m);
         },
         R"(Firebase level_finished {"level_id":"9","result":"fail","time":1,"soft_c":2,"fps_avg":3,"fps_perc_1":4,"fps_perc_5":5})"},
        {[] {
             PM::Unlock m;
             m.contentId = "skin";
             m.condition = "level";
             m.soft_c = 7;
             Post(m);
         },
         R"(Firebase unlock {"content_id":"skin","condition":"level","soft_c":7})"},
        {[] {
             PM::Consumable m;
             m.consumableId = "boost";
             m.soft_c = -2;
             Post(m);
         },
         R"(Firebase consumable {"consumable_id":"boost","soft_c":-2})"},
        {[] {
             PM::AdShown m;
             m.adType = "inter";
             m.placement = "end";
             m.condition = "c";
             m.reward = "r";
             Post(m);
         },
         R"(Firebase ad_shown {"ad_type":"inter","placement":"end","condition":"c","reward":"r"})"},
        {[] {
             PM::AdWatched m;
             m.adType = "rewarded";
             m.placement = "shop";
             m.condition = "c";
             m.reward = "coins";
             m.soft_c = 50;
             Post(m);
         },
         R"(Firebase ad_watched {"ad_type":"rewarded","placement":"shop","condition":"c","reward":"coins","soft_c":50})"},
    };
    // The rows are posted first and the file is read once afterwards. Comparing the whole list
    // checks the order across messages and that no row wrote a second event.
    std::vector<std::string> expected;
    for (const auto& c : table) {
        c.post();
        expected.push_back(c.event);
    }
    EXPECT_EQ(Events(), expected);
}

// A Tutorial message on the bus leaves no record; the event is written only when LogTutorial is
// called on the component. Mediator::Post is called directly because the helper above would also
// put a demand on its result. The value 1.5 is exact in a float, so it prints without stray
// digits.
TEST_F(PublisherTest, PellixTutorialIsOnlyADirectCall) {
    engine::Scene& scene = Load(WithBus(ADAPTERS));
    PM::Tutorial m;
    m.time = 1.5f;
    m.step = "drag";
    Mediator::Post(m, Mediator::DEFAULT_NAME);
    EXPECT_TRUE(Records().empty());
    auto* adapter = scene.FindByPath("Adapters")->GetComponent<Publisher::Pellix::PellixAdapter>();
    adapter->LogTutorial(1.5f, "drag");
    EXPECT_EQ(Events(), std::vector<std::string>{R"(Firebase tutorial {"time":1.5,"step":"drag"})"});
}

// One Vantor message becomes two records, AppMetrica first and GameAnalytics second. The level
// number is appended to the word Level, so level 0 gives Level0.
TEST_F(PublisherTest, VantorReportsToAppMetricaAndGameAnalyticsWithWinComparedExactly) {
    Load(WithBus(ADAPTERS));
    engine::LogCapture log;
    VM::LevelStart start;
    start.level = 0;
    Post(start);
    EXPECT_TRUE(log.Contains("Level start event", engine::LogLevel::Info));
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(AppMetrica level_start {"level":0})",
                            R"(GameAnalytics progression {"status":"Start","progression":"Level0"})",
                        }));

    struct Case {
        const char* result;
        const char* status;
    };
    // Only the exact text "win" counts as Complete. A different case, a space at either end or an
    // empty result all become Fail.
    const Case table[] = {{"win", "Complete"}, {"Win", "Fail"}, {"WIN", "Fail"}, {"win ", "Fail"},
                          {" win", "Fail"},    {"", "Fail"},    {"fail", "Fail"}};
    for (const auto& c : table) {
        // Deleting the analytics file leaves only this row's two records for Events() to read.
        // This relies on the file being created again by the next write.
        std::filesystem::remove(file);
        VM::LevelFinish m;
        m.level = 7;
        m.result = c.result;
        m.time = 30;
        m.progress = 80;
        Post(m);
        // AppMetrica receives the result text unchanged while GameAnalytics receives the derived
        // status: "Win" is recorded as "Win" in the first and as Fail in the second.
        EXPECT_EQ(Events(), (std::vector<std::string>{
                                std::string(R"(AppMetrica level_finish {"level":7,"result":")") + c.result +
                                    R"(","time":30,"progress":80})",
                                std::string(R"(GameAnalytics progression {"status":")") + c.status +
                                    R"(","progression":"Level7"})",
                            }))
            << "result '" << c.result << "'";
    }
    EXPECT_TRUE(log.Contains("Level finish event", engine::LogLevel::Info));
}

// The facades throw InvalidOperation until a PubSDK exists, and the bus must let that exception
// through to whoever posts. The scene is spelled out because WithBus would add the PubSDK.
TEST_F(PublisherTest, AnAdapterWithoutABootstrapFailsTheMessageAndRecordsNothing) {
    Load(R"({"name": "Mediator", "components": [{"type": "Mediator"}]},)" + std::string(ADAPTERS));
    PM::LevelStart m;
    m.levelId = "0";
    EXPECT_THROW(Mediator::Post(m, Mediator::DEFAULT_NAME), engine::InvalidOperation);
    EXPECT_TRUE(Records().empty());
}

} // namespace
