// --scene: a scene that does not exist is refused with the list of those that do, and a screen of
// the game, whose objects need the bus another scene holds, is refused with the scene to start from.
#include "app/FirstScene.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

engine::EngineConfig DataIn(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.dataDir = dir.string();
    return config;
}

TEST(FirstScene, EachShippedSceneStartsOrNamesTheSceneToStartFrom) {
    app::RegisterAllTypes();
    engine::Engine engine(DataIn(SWARMBOWL_ASSETS_DIR));
    struct Case {
        const char* scene;
        const char* refusal;  // a part of it; nullptr: it starts
    };
    const Case cases[] = {
        {"Entry", nullptr},
        {"SwarmDemo", nullptr},
        {"StatesDemo", nullptr},
        {"Sandbox", nullptr},  // needs no bus at all
        {"Gameplay", "runs only beside \"Entry\", which loads it and holds the bus \"Mediator\" its objects need: start from \"Entry\" (the default)"},
        {"MainMenu", "start from \"Entry\" (the default)"},
        {"LevelSelect", "start from \"Entry\" (the default)"},
        {"GameEnd", "start from \"Entry\" (the default)"},
        {"StatesDemoExtra", "runs only beside \"StatesDemo\", which loads it"},
        {"Nope", "there is no scene \"Nope\" in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string refusal = app::FirstSceneRefusal(engine, c.scene);
        if (!c.refusal) EXPECT_EQ(refusal, "");
        else EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
    EXPECT_NE(app::FirstSceneRefusal(engine, "Nope").find("; the scenes there are BlobDemo, DeformDemo, Entry, GameEnd, Gameplay,"),
              std::string::npos)
        << "sorted, as they are named on the command line";
}

TEST(FirstScene, TheSceneToStartFromIsFoundThroughAChainOfLoadsAndMayBeMissing) {
    app::RegisterAllTypes();
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "first_scene_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    auto scene = [&](const char* name, const char* objects) { std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << objects; };
    // Top holds the bus and loads Middle, which has none and loads Leaf, which talks on it; Lost
    // talks on a bus that no scene loading it holds; Alone needs none.
    scene("Top", R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},
        {"name": "M", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]},
                                     {"type": "LoadSceneResponse", "sceneName": "Middle"}]}]})");
    scene("Middle", R"({"objects": [{"name": "L", "components": [{"type": "LoadSceneResponse", "sceneName": "Leaf"}]}]})");
    scene("Leaf", R"({"objects": [{"name": "W", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]}]}]})");
    scene("Alone", R"({"objects": [{"name": "A", "components": [{"type": "LifecycleLogger"}]}]})");
    scene("Lost", R"({"objects": [{"name": "W", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]}]}]})");
    engine::Engine engine(DataIn(dir));
    EXPECT_EQ(app::FirstSceneRefusal(engine, "Top"), "");
    EXPECT_EQ(app::FirstSceneRefusal(engine, "Alone"), "");
    // A scene-loading response comes with the state watcher it needs, which talks on the bus.
    EXPECT_NE(app::FirstSceneRefusal(engine, "Middle").find("start from \"Top\""), std::string::npos);
    EXPECT_NE(app::FirstSceneRefusal(engine, "Leaf").find("runs only beside \"Top\", which loads it through \"Middle\" and holds"), std::string::npos);
    EXPECT_NE(app::FirstSceneRefusal(engine, "Lost").find("neither it nor a scene that loads it holds one"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
