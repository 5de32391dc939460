/*
 * Runs three responses to game state changes inside small scenes written as JSON: one switches
 * components, one plays particle systems, one loads a scene. In the usual path Load builds the
 * bus, the manager and the objects under test, Step lets them start, SwitchToState asks for a
 * change, and further steps carry it out before the results are read. Type names in the JSON are
 * looked up while the text is read, so each test or fixture registers its extra types first. Two
 * tests instead feed in bad data and compare the text of the exception.
 */
#include "tests/framework/states/StatesTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "framework/states/responses/ActivateComponentResponse.h"
#include "framework/states/responses/LoadSceneResponse.h"

#include <fstream>

namespace states_test {
namespace {

// Has no behaviour of its own, so its enabled flag moves only when something else switches it.
// Tests that name it in JSON must register it before they load.
struct Lamp : engine::Component {};

TEST_F(StatesTest, ActivateComponentResponseSwitchesTheListedComponents) {
    engine::TypeRegistry::Instance().Register<Lamp>("Lamp");
    // Panel lists itself, a null entry that the loader accepts, and Elsewhere/Bulb, a path outside
    // its own object. Kept differs from Panel by deactivateOnStart being false. The empty config
    // list gives no state a hide time, so a single step is enough after each switch below.
    engine::Scene& scene = Load("MAIN_MENU", "[]", R"(
        {"name": "Panel", "components": [{"type": "GameStateChangeWatcher", "states": ["SHOP"]}, {"type": "Lamp"},
            {"type": "ActivateComponentResponse", "components": [{"object": "Panel", "type": "Lamp"}, null,
                                                                 {"object": "Elsewhere/Bulb", "type": "Lamp"}]}]},
        {"name": "Elsewhere", "children": [{"name": "Bulb", "components": [{"type": "Lamp"}]}]},
        {"name": "Kept", "components": [{"type": "GameStateChangeWatcher", "states": ["SHOP"]}, {"type": "Lamp"},
            {"type": "ActivateComponentResponse", "deactivateOnStart": false, "components": [{"object": "Kept", "type": "Lamp"}]}]})");
    Lamp& own = *scene.FindByPath("Panel")->GetComponent<Lamp>();
    Lamp& bulb = *scene.FindByPath("Elsewhere/Bulb")->GetComponent<Lamp>();
    Lamp& kept = *scene.FindByPath("Kept")->GetComponent<Lamp>();
    ctx.Step();
    // MAIN_MENU is not among the watched states, so the start already disables Panel's two
    // targets, while Kept's lamp is left as it was.
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(bulb.enabled());
    EXPECT_TRUE(kept.enabled());
    EXPECT_TRUE(scene.FindByPath("Panel")->activeSelf()) << "only the components are switched";

    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_TRUE(own.enabled());
    EXPECT_TRUE(bulb.enabled());
    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step();
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(bulb.enabled());
    // deactivateOnStart covers the start only: a real exit from SHOP disables this lamp too.
    EXPECT_FALSE(kept.enabled());
}

TEST_F(StatesTest, ComponentReferencesInDataAreChecked) {
    engine::TypeRegistry::Instance().Register<Lamp>("Lamp");
    struct Case {
        const char* entry;
        const char* problem;
    };
    // The numbers in the paths count from zero: components/1 is the response, which follows the
    // watcher at 0, and the next components/0 is the single entry under test. In the second case
    // Panel exists but carries only the watcher and the response, so the failure is about the
    // missing Lamp and not about the path.
    const Case cases[] = {
        {R"({"object": "Panel", "type": "Lamb"})", "/components/1/components/0/type: no component type named \"Lamb\""},
        {R"({"object": "Panel", "type": "Lamp"})", "/components/1/components/0/object: the object has no Lamp"},
        {R"({"object": "Nobody", "type": "Lamp"})", "no object \"Nobody\" in this file"},
        {R"("Panel")", "expected {\"object\": path, \"type\": component type} or null"},
    };
    for (const Case& c : cases) {
        std::string json = R"({"objects": [{"name": "Panel", "components": [{"type": "GameStateChangeWatcher"},
            {"type": "ActivateComponentResponse", "components": [)" + std::string(c.entry) + "]}]}]}";
        try {
            ctx.LoadText(json, "Bad");
            // Records a failure without leaving the loop, so the remaining entries are still
            // tried.
            ADD_FAILURE() << "accepted " << c.entry;
        } catch (const engine::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

class ParticleResponseTest : public StatesTest {
protected:
    // The base constructor has already registered the state types and built ctx; the render types
    // must follow before a scene naming ParticleSystem is read.
    ParticleResponseTest() { engine::RegisterRenderTypes(); }

    // A system with a child system; it does not play by itself, so only the response starts it.
    engine::Scene& LoadWithSparks(const char* initial, const std::string& responseFields) {
        // The 0.2 hide time on SHOP separates the start of an exit from its completion, so a test
        // can look at the system between the two. responseFields is pasted right after the type,
        // so it must be empty or begin with a comma.
        return Load(initial, R"([{"state": "SHOP", "hideTimeout": 0.2}])", R"(
            {"name": "Sparks", "components": [{"type": "GameStateChangeWatcher", "states": ["SHOP"]},
                {"type": "ParticleSystem", "main": {"playOnAwake": false}},
                {"type": "PlayParticleSystemResponse")" + responseFields + R"(}],
             "children": [{"name": "Child", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]}]})");
    }
    static engine::ParticleSystem& System(engine::Scene& s, const char* path) {
        return *s.FindByPath(path)->GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(ParticleResponseTest, PlaysFromTheStartInItsStateAndStopsAtTheExitStart) {
    engine::Scene& scene = LoadWithSparks("SHOP", "");
    ctx.Step(10);
    // Only the parent has a response, so the child's particles show that playing and stopping
    // reach down the hierarchy.
    for (const char* path : {"Sparks", "Sparks/Child"}) {
        EXPECT_TRUE(System(scene, path).isEmitting()) << path;
        EXPECT_GT(System(scene, path).particleCount(), 0) << path;
    }
    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step();
    // The request has been made but the state has not changed yet, so the stop and the clearing
    // below belong to the exit start.
    EXPECT_EQ(Current(), GameState::SHOP) << "still in the hide time";
    for (const char* path : {"Sparks", "Sparks/Child"}) {
        EXPECT_FALSE(System(scene, path).isEmitting()) << path;
        EXPECT_EQ(System(scene, path).particleCount(), 0) << "cleared: " << path;
    }
}

TEST_F(ParticleResponseTest, StopOnExitCompleteKeepsEmittingThroughTheHideTime) {
    // These two fields reverse the defaults seen in the previous test: the stop waits for the
    // completed exit, and the particles already alive are kept.
    engine::Scene& scene = LoadWithSparks("SHOP", R"(, "stopOnExitComplete": true, "clear": false)");
    engine::ParticleSystem& sparks = System(scene, "Sparks");
    ctx.Step(10);
    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step();
    EXPECT_TRUE(sparks.isEmitting());
    // The hide time passes in real time, so a fixed number of frames would not reliably outlast
    // it. The checks after it mean nothing before the change, hence the assert.
    ASSERT_TRUE(StepUntil([&] { return Current() == GameState::MAIN_MENU; }));
    EXPECT_FALSE(sparks.isEmitting());
    EXPECT_GT(sparks.particleCount(), 0) << "not cleared: the live particles finish their lives";

    // Back in its state it plays again.
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_TRUE(sparks.isEmitting());
}

TEST_F(ParticleResponseTest, OutOfItsStateTheSystemIsStoppedAtStart) {
    // Written out instead of using LoadWithSparks, which turns playOnAwake off: here the system
    // has to start by itself for the stop to be visible.
    engine::Scene& scene = Load("MAIN_MENU", "[]", R"(
        {"name": "Sparks", "components": [{"type": "GameStateChangeWatcher", "states": ["SHOP"]},
            {"type": "ParticleSystem"}, {"type": "PlayParticleSystemResponse"}]})");
    ctx.Step(5);
    EXPECT_FALSE(System(scene, "Sparks").isPlaying()) << "it plays on awake, and the response stops it";
    EXPECT_EQ(System(scene, "Sparks").particleCount(), 0);
}

// A data folder of its own with a scene the response can load.
std::filesystem::path ExtraDataDir() {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("swarmbowl_states_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a scene load can read it.
    std::ofstream(dir / "scenes" / "Extra.json") << R"({"objects": [{"name": "ExtraRoot"}]})";
    return dir;
}

class LoadSceneResponseTest : public StatesTest {
protected:
    // The argument is evaluated before the base constructor runs, so the folder and its scene
    // exist by the time the engine receives the path.
    LoadSceneResponseTest() : StatesTest(ExtraDataDir()) {}
    ~LoadSceneResponseTest() override {
        // This body runs before the base's ctx is destroyed, so the config can still be read.
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(ctx.engine().config().dataDir, ignored);
    }
    engine::Scene& LoadWithLoader(const char* initial, const std::string& fields = "") {
        return Load(initial, "[]", R"({"name": "Loader", "components": [{"type": "GameStateChangeWatcher",
            "states": ["SHOP", "LEVEL_SELECT"]}, {"type": "LoadSceneResponse", "sceneName": "Extra")" + fields + "}]}");
    }
    int ExtraCount() {
        int n = 0;
        // Counts matches instead of asking whether the scene is loaded, so a double load shows up
        // as 2.
        for (int i = 0; i < ctx.scenes().sceneCount(); ++i) n += ctx.scenes().GetSceneAt(i).name() == "Extra";
        return n;
    }
};

TEST_F(LoadSceneResponseTest, LoadsOnEnterAndUnloadsOnExit) {
    LoadWithLoader("MAIN_MENU", R"(, "setSceneAsActive": true)");
    ctx.Step(3);
    EXPECT_EQ(ExtraCount(), 0);

    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_EQ(ExtraCount(), 0) << "the load completes at the next frame's scene step";
    ctx.Step();
    EXPECT_EQ(ExtraCount(), 1);
    EXPECT_EQ(ctx.scenes().GetActiveScene()->name(), "Extra") << "made active at the end of the frame it loaded in";

    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step(2);
    EXPECT_EQ(ExtraCount(), 0);
}

TEST_F(LoadSceneResponseTest, ASceneNameIsCheckedWhenReadAgainstTheScenesThatExist) {
    // The first name is refused for its characters, before any question of a file; Missing is well
    // formed and fails only because no such scene exists.
    const struct { const char* name; const char* expected; } cases[] = {
        {"../scenes/Showcase", R"(/sceneName: "../scenes/Showcase" is not a scene name ([A-Za-z0-9_-]+))"},
        {"Missing", R"(/sceneName: no scene named "Missing" (scenes/Missing.json))"},
        {"", R"(/sceneName: "" is not a scene name)"},
    };
    for (const auto& c : cases) {
        std::string json = R"({"objects": [{"name": "L", "components": [{"type": "LoadSceneResponse", "sceneName": ")" +
                           std::string(c.name) + "\"}]}]}";
        try {
            ctx.LoadText(json, "Bad");
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(LoadSceneResponseTest, StartsLoadedInItsState) {
    LoadWithLoader("SHOP");
    ctx.Step(2);
    EXPECT_EQ(ExtraCount(), 1);
    // Being in a watched state at the start is enough to load, without a switch. setSceneAsActive
    // is not given here, so the active scene stays another one.
    EXPECT_NE(ctx.scenes().GetActiveScene()->name(), "Extra");
}

TEST_F(LoadSceneResponseTest, ALoadUnderWayIsNotRequestedAgain) {
    LoadWithLoader("MAIN_MENU");
    // SHOP, back to MAIN_MENU, on to LEVEL_SELECT (valid too), all before the load completes.
    Manager().SwitchToState(GameState::SHOP);
    Manager().SwitchToState(GameState::LEVEL_SELECT);
    // Both requested states are watched, so the scene is wanted throughout; four frames leave room
    // for a second load to finish and raise the count to 2.
    ctx.Step(4);
    EXPECT_EQ(Current(), GameState::LEVEL_SELECT);
    EXPECT_EQ(ExtraCount(), 1);
}

} // namespace
} // namespace states_test
