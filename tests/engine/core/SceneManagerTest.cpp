/*
 * Runs the scene manager against real scene files in a temporary folder and against one scene
 * built in code. Loads and unloads are requested first and take effect in the next Step, so the
 * tests step before they look at the result. The searches cover all loaded scenes and must follow
 * changes to objects and to the files behind them.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>

using core_tests::Recorder;

namespace {

// A data folder of its own with two scenes.
class Scenes : public ::testing::Test {
protected:
    // Runs while the fixture is constructed, before SetUp, so the Recorder type named in these
    // files is registered only later, but before a test body loads them. The process id in the
    // folder name keeps test processes running side by side out of each other's files.
    static std::filesystem::path MakeData() {
        auto dir = std::filesystem::temp_directory_path() / ("swarm-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "One.json") << R"({"objects": [
            {"name": "Shared", "components": [{"type": "Recorder"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]}]})";
        std::ofstream(dir / "scenes" / "Two.json") << R"({"objects": [
            {"name": "Shared", "children": [{"name": "Deep", "components": [{"type": "Recorder"}]}]}]})";
        return dir;
    }
    void SetUp() override { core_tests::RegisterRecorders(); }
    testing_support::TestContext ctx{MakeData()};
};

} // namespace

TEST_F(Scenes, LoadCompletesAtTheNextSceneStep) {
    ctx.scenes().LoadScene("One");
    EXPECT_FALSE(ctx.scenes().IsLoaded("One"));
    ctx.Step();
    EXPECT_TRUE(ctx.scenes().IsLoaded("One"));
    EXPECT_FALSE(ctx.scenes().IsLoaded("one")) << "names are exact";
    EXPECT_EQ(ctx.scenes().GetActiveScene()->name(), "One");
}

TEST_F(Scenes, SingleReplacesAndAdditiveAdds) {
    ctx.scenes().LoadScene("One");
    ctx.Step();
    // Held as a Ref because the single load further down destroys this object, which a plain
    // pointer could not tell.
    engine::Ref<engine::GameObject> fromOne(ctx.scenes().FindObjectByName("Shared"));
    ctx.scenes().LoadScene("Two", engine::LoadSceneMode::Additive);
    ctx.Step();
    EXPECT_EQ(ctx.scenes().sceneCount(), 2);
    EXPECT_TRUE(fromOne);
    // Two is itself one of the two loaded scenes, and a single load of it still brings the count
    // from 2 down to 1.
    ctx.scenes().LoadScene("Two");
    ctx.Step();
    EXPECT_EQ(ctx.scenes().sceneCount(), 1);
    EXPECT_FALSE(fromOne) << "a single load unloads the scenes before it";
    ctx.scenes().UnloadSceneAsync("Two");
    ctx.Step();
    EXPECT_EQ(ctx.scenes().sceneCount(), 0);
}

TEST_F(Scenes, FindByNameAndByTypeAcrossLoadedScenes) {
    // Both requests are made before the one Step, which carries them out in order: One replaces
    // what was there, then Two is added behind it as scene 1.
    ctx.scenes().LoadScene("One");
    ctx.scenes().LoadScene("Two", engine::LoadSceneMode::Additive);
    ctx.Step();
    engine::GameObject* shared = ctx.scenes().FindObjectByName("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(&shared->scene(), &ctx.scenes().GetSceneAt(0)) << "load order first";
    EXPECT_EQ(ctx.scenes().FindObjectByName("Hidden"), nullptr) << "only active objects";
    EXPECT_NE(ctx.scenes().FindObjectByName("Deep"), nullptr);
    // One's Shared and Two's Deep hold the active Recorders, which makes 2; passing true takes in
    // inactive objects as well, so Hidden's brings it to 3.
    EXPECT_EQ(ctx.scenes().FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(ctx.scenes().FindObjectsOfType<Recorder>(true).size(), 3u);
    engine::GameObject& two = *ctx.scenes().GetSceneAt(1).FindByPath("Shared");
    EXPECT_NE(two.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(two.GetComponent<Recorder>(), nullptr);
    // Shared's own Transform and Deep's make 2, so the search includes the object it starts from.
    EXPECT_EQ(two.GetComponentsInChildren<engine::Transform>().size(), 2u);
}

TEST_F(Scenes, FindByNameFollowsEveryChangeAfterAnAnswer) {
    engine::Scene& scene = ctx.scenes().CreateScene("Built");
    for (int i = 0; i < 20; ++i) scene.CreateObject("Ball");
    engine::GameObject& late = scene.CreateObject("Target");
    // The same search is repeated after each change, so an answer kept from an earlier call would
    // show up as a wrong object.
    auto find = [&] { return ctx.scenes().FindObjectByName("Target"); };
    EXPECT_EQ(find(), &late);
    engine::GameObject& early = scene.CreateObject("Target");
    // Index 0 puts early ahead of the 20 balls and of late, which makes it the first match in
    // hierarchy order.
    early.transform().SetSiblingIndex(0);
    EXPECT_EQ(find(), &early) << "a new one earlier in hierarchy order";
    early.SetActive(false);
    EXPECT_EQ(find(), &late) << "the first one deactivated";
    late.SetName("Renamed");
    EXPECT_EQ(find(), nullptr) << "the other one renamed";
    EXPECT_EQ(ctx.scenes().FindObjectByName("Renamed"), &late);
    // Created under another name first, so that the match can only come about through SetName.
    scene.CreateObject("Ball").SetName("Target");
    engine::GameObject* renamedTo = find();
    ASSERT_NE(renamedTo, nullptr) << "an object renamed to the name";
    engine::Destroy(*renamedTo);
    // Destroy leaves the object in place until the flush, which is called directly here instead of
    // through a whole Step.
    ctx.engine().FlushDestroyed();
    EXPECT_EQ(find(), nullptr) << "that one destroyed";
}

TEST_F(Scenes, SceneNamesAreNamesNotPaths) {
    // Each of these is refused by the call itself, before any Step: a parent folder, an extension,
    // an empty name, a subfolder and a trailing space.
    for (const char* bad : {"../One", "One.json", "", "a/b", "One "})
        EXPECT_THROW(ctx.scenes().LoadScene(bad), engine::ArgumentOutOfRange) << bad;
    EXPECT_THROW(ctx.scenes().LoadScene("Missing"), engine::EngineError);
}

// A scene's file is read at every load; its document is kept and used again only while the text
// is the same, so a change of the same length still shows, and bad data is reported every time.
TEST_F(Scenes, ALoadedAgainSceneFollowsItsFile) {
    auto file = ctx.engine().config().dataDir / "scenes" / "Again.json";
    // Each call replaces the file's text and takes one load through to its end. The temporary
    // stream closes at the end of its statement, so the text is written out before LoadScene is
    // called.
    auto loadWith = [&](const char* text) {
        std::ofstream(file) << text;
        ctx.scenes().LoadScene("Again");
        ctx.Step();
    };
    loadWith(R"({"objects": [{"name": "AAAA"}]})");
    EXPECT_NE(ctx.scenes().FindObjectByName("AAAA"), nullptr);
    loadWith(R"({"objects": [{"name": "AAAA"}]})");
    EXPECT_NE(ctx.scenes().FindObjectByName("AAAA"), nullptr);
    loadWith(R"({"objects": [{"name": "BBBB"}]})");
    EXPECT_EQ(ctx.scenes().FindObjectByName("AAAA"), nullptr);
    EXPECT_NE(ctx.scenes().FindObjectByName("BBBB"), nullptr);

    // Otherwise the scene from the last good load could still count as loaded when the bad ones
    // are checked.
    ctx.scenes().UnloadSceneAsync("Again");
    ctx.Step();
    std::vector<std::string> reports;
    for (const char* bad : {R"({"objects": [{"name": "C", "components": [{"type": "NoSuchThing"}]}]})",
                            R"({"objects": [{"name": "C", "components": [{"type": "NoSuchThing"}]}]})",
                            R"({"objects": [)"}) {
        engine::LogCapture log;
        loadWith(bad);
        EXPECT_FALSE(ctx.scenes().IsLoaded("Again")) << bad;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << bad;
        reports.push_back(log.Entries().front().text);
    }
    EXPECT_NE(reports[0].find("NoSuchThing"), std::string::npos) << reports[0];
    // The first two bad texts are identical, so equal reports show that the repeated load names
    // the fault in full again; the third is broken in another way and must read differently.
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_NE(reports[2], reports[0]);
    loadWith(R"({"objects": [{"name": "AAAA"}]})");
    EXPECT_NE(ctx.scenes().FindObjectByName("AAAA"), nullptr);
}
