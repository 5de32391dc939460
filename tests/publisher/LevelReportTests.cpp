// The one call the gameplay flow makes per level start and end, through both adapters.
#include "publisher/LevelReport.h"

#include "publisher/GameAnalyticsSDK.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using Publisher::LevelReport;

// With skipFirstMeasures at 0 the counter keeps its measures from the first one on, so a short run
// is enough to fill the series.
const char* SCENE_EXTRA = R"({"name": "Adapters", "components": [{"type": "PellixAdapter"}, {"type": "VantorAdapter"}]},
                             {"name": "FrameRate", "components": [{"type": "FPSCounter", "skipFirstMeasures": 0}]})";

TEST_F(PublisherTest, LevelReportPostsBothPublishersLevelMessages) {
    Load(WithBus(SCENE_EXTRA));
    ctx->Step(200, 1.0f / 50);  // about four measures at 50 frames per second
    LevelReport::PostLevelStart(2);
    // Seconds are rounded to whole numbers, 41.6 to 42 and 12.4 to 12. With no progress passed, a
    // won level reports 100 and a lost one 0.
    LevelReport::PostLevelFinished(2, true, 41.6f);
    LevelReport::PostLevelStart(3);
    LevelReport::PostLevelFinished(3, false, 12.4f);
    // The order is part of the check: each call yields the Firebase record first, then AppMetrica,
    // then GameAnalytics. The same level is text for Firebase and a number for AppMetrica.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(Firebase level_start {"level_id":"2"})",
                            R"(AppMetrica level_start {"level":2})",
                            R"(GameAnalytics progression {"status":"Start","progression":"Level2"})",
                            R"(Firebase level_finished {"level_id":"2","result":"win","time":42,"soft_c":0,"fps_avg":50,"fps_perc_1":50,"fps_perc_5":50})",
                            R"(AppMetrica level_finish {"level":2,"result":"win","time":42,"progress":100})",
                            R"(GameAnalytics progression {"status":"Complete","progression":"Level2"})",
                            R"(Firebase level_start {"level_id":"3"})",
                            R"(AppMetrica level_start {"level":3})",
                            R"(GameAnalytics progression {"status":"Start","progression":"Level3"})",
                            R"(Firebase level_finished {"level_id":"3","result":"fail","time":12,"soft_c":0,"fps_avg":50,"fps_perc_1":50,"fps_perc_5":50})",
                            R"(AppMetrica level_finish {"level":3,"result":"fail","time":12,"progress":0})",
                            R"(GameAnalytics progression {"status":"Fail","progression":"Level3"})",
                        }));
    for (const auto& r : Records()) EXPECT_EQ(r.userId, Publisher::PubSDK::UserId());
}

// The PubSDK is there, so the facades exist and only the bus is missing. Both calls must then
// return without throwing, which lets gameplay code report levels in a scene without a Mediator.
TEST_F(PublisherTest, LevelReportWithoutABusReportsNothing) {
    Load(R"({"name": "PubSDK", "components": [{"type": "PubSDK"}]})");
    LevelReport::PostLevelStart(0);
    LevelReport::PostLevelFinished(0, true, 10, 55);
    EXPECT_TRUE(Records().empty());
}

} // namespace
