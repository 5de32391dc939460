/*
 * Checks the process-wide analytics state: no facades before a scene with a PubSDK has run, the
 * same facades and user id after a second such scene, and a new id after a reset. Further tests
 * follow events from the facades and GameAnalyticsSDK into the log and the analytics file. Because
 * this state outlives a scene, the tests rely on the fixture's ResetForTests, and events are
 * recorded only after Load.
 */
#include "publisher/PubSDK.h"

#include "engine/core/Errors.h"
#include "publisher/GameAnalyticsSDK.h"
#include "publisher/UserId.h"
#include "tests/publisher/PublisherFixture.h"

#include <regex>
#include <set>

namespace {

using Publisher::PubSDK;

// The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
// Upper-case digits do not match.
const std::regex UUID_V4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST_F(PublisherTest, FacadesExistOnlyOnceAPubSDKWasCreated) {
    EXPECT_FALSE(PubSDK::Initialized());
    EXPECT_EQ(PubSDK::UserId(), "");
    EXPECT_THROW(PubSDK::Firebase(), engine::InvalidOperation);
    EXPECT_THROW(PubSDK::AppsMetrica(), engine::InvalidOperation);
    EXPECT_THROW(PubSDK::GameAnalytics(), engine::InvalidOperation);
}

TEST_F(PublisherTest, TwoScenesWithAPubSDKMakeTheFacadesOnce) {
    // Opened before the first scene so that the count below covers both loads.
    engine::LogCapture log;
    Load(WithBus(), "First");
    ASSERT_TRUE(PubSDK::Initialized());
    const std::string id = PubSDK::UserId();
    // Addresses are kept because equal contents would not show that the second scene reused the
    // same objects.
    Publisher::FirebaseFacade* firebase = &PubSDK::Firebase();
    Publisher::AppsMetricaFacade* metrica = &PubSDK::AppsMetrica();

    Load(R"({"name": "PubSDK", "components": [{"type": "PubSDK"}]})", "Second");
    EXPECT_EQ(PubSDK::UserId(), id);
    EXPECT_EQ(&PubSDK::Firebase(), firebase);
    EXPECT_EQ(&PubSDK::AppsMetrica(), metrica);
    EXPECT_EQ(PubSDK::Firebase().userId, id);
    EXPECT_EQ(PubSDK::AppLovin().userId, id);
    EXPECT_FALSE(PubSDK::AppLovin().Ready());
    // The SDK was initialised by the one facade, which said so once.
    EXPECT_TRUE(Publisher::GameAnalyticsSDK::IsInitialized());
    int enabled = 0;
    for (const auto& e : log.Entries())
        if (e.text == "GameAnalytics Facade Enabled. Note, that this facade should be created AFTER GameAnalytics "
                      "script execution!")
            ++enabled;
    EXPECT_EQ(enabled, 1);
}

TEST_F(PublisherTest, TheUserIdIsAVersion4UuidNewOnEveryRun) {
    Load(WithBus());
    const std::string first = PubSDK::UserId();
    EXPECT_TRUE(std::regex_match(first, UUID_V4)) << first;
    // A new process: the id is never stored, and the seeded game generator has no part in it.
    PubSDK::ResetForTests();
    // Replaces the engine but keeps the analytics file. Without the reset before it, the next Load
    // could find the facades already made and keep the first id.
    Restart();
    Load(WithBus());
    const std::string second = PubSDK::UserId();
    EXPECT_TRUE(std::regex_match(second, UUID_V4)) << second;
    EXPECT_NE(first, second);

    std::set<std::string> many;
    for (int i = 0; i < 200; ++i) {
        std::string id = Publisher::NewUserId();
        ASSERT_TRUE(std::regex_match(id, UUID_V4)) << id;
        many.insert(id);
    }
    // A set drops duplicates, so 200 entries mean that no id came twice.
    EXPECT_EQ(many.size(), 200u);
}

TEST_F(PublisherTest, FirebaseLogsTheEventNameAloneAndRecordsItsParameters) {
    Load(WithBus());
    engine::LogCapture log;
    // The keys are deliberately not in alphabetical order: the dump below must keep them as
    // passed, with text quoted and the integer bare.
    PubSDK::Firebase().LogFromDict("level_start", {{"level_id", std::string("4")}, {"extra", std::int64_t{1}}});
    ASSERT_FALSE(log.Entries().empty());
    // The facade's own line comes first, before the one from the sink.
    EXPECT_EQ(log.Entries().front().level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries().front().text, "level_start");

    auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].sink, "Firebase");
    EXPECT_EQ(records[0].event, "level_start");
    EXPECT_EQ(records[0].parameters.dump(), R"({"level_id":"4","extra":1})");
    EXPECT_EQ(records[0].userId, PubSDK::UserId());
    EXPECT_FALSE(records[0].time.empty());
    // The sink logs the line it wrote.
    EXPECT_TRUE(log.Contains(R"(Analytics: {"time":")" + records[0].time + R"(","sink":"Firebase","event":"level_start")"));
}

// An early event is dropped, not queued: after Load the file holds only the Level3 event, with no
// late Level0.
TEST_F(PublisherTest, ProgressionEventsBeforeTheSdkIsInitialisedAreDroppedWithAWarning) {
    engine::LogCapture log;
    Publisher::GameAnalyticsSDK::NewProgressionEvent(Publisher::GAProgressionStatus::Start, "Level0");
    EXPECT_TRUE(log.Contains("GameAnalytics is not initialised; progression event Start Level0 dropped", engine::LogLevel::Warning));
    EXPECT_TRUE(Records().empty());

    Load(WithBus());
    Publisher::GameAnalyticsSDK::NewProgressionEvent(Publisher::GAProgressionStatus::Complete, "Level3");
    EXPECT_EQ(Events(), std::vector<std::string>{R"(GameAnalytics progression {"status":"Complete","progression":"Level3"})"});
}

} // namespace
