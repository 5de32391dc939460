// A level at the object limit against the shipped level it was made from: the first frames of
// play of each, headless, in the same run.
#include "bench/game/GameplayRun.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "game/flow/LevelRules.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace game_bench {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int FRAMES = 100;
// Pins are the heaviest objects a level holds (a rigid body, and three objects each); none stands
// where the swarm rolls in the measured frames (2 s, 38 units), so the level plays as shipped.
constexpr float PINS_FROM = 60;

int ObjectsIn(const nlohmann::json& o) {
    int n = 1;
    if (auto c = o.find("children"); c != o.end())
        for (const auto& child : *c) n += ObjectsIn(child);
    return n;
}

nlohmann::json PinAt(float x, float z) {
    const float h = 1.6f;
    auto part = [](const char* name, const char* mesh, const char* colour, nlohmann::json position, nlohmann::json scale) {
        return nlohmann::json{{"name", name}, {"position", position}, {"scale", scale}, {"layer", "Pins"},
                              {"components", {{{"type", "MeshFilter"}, {"mesh", mesh}},
                                              {{"type", "MeshRenderer"}, {"material", {{"name", name}, {"color", colour}}}}}}};
    };
    return {{"name", "Pin"}, {"position", {x, 0, z}}, {"layer", "Pins"},
            {"components", {{{"type", "Rigidbody"}, {"mass", 0.6}, {"drag", 0.2}, {"angularDrag", 0.5}},
                            {{"type", "CapsuleCollider"}, {"radius", 0.26}, {"height", h}, {"center", {0, h / 2, 0}}},
                            {{"type", "Pin"}}}},
            {"children", {part("Display", "Pin", "#F8F9F9", {0, 0, 0}, {h, h, h}),
                          part("Stripe", "Cylinder", "#E74C3C", {0, 0.72f * h, 0}, {0.17f * h, 0.04f * h, 0.17f * h})}}};
}

// The shipped Level01 with rows of ten pins across the track, from PINS_FROM to its finish, and
// empty objects for what three do not fill: exactly LevelRules::MAX_LEVEL_OBJECTS objects.
std::string LevelAtTheLimit() {
    std::ifstream in(std::filesystem::path(SWARMBOWL_ASSETS_DIR) / "levels" / "Level01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    const float finish = 25.0f * static_cast<float>(level["children"][0]["children"].size());
    nlohmann::json crowd = {{"name", "Crowd"}, {"children", nlohmann::json::array()}};
    int room = LevelRules::MAX_LEVEL_OBJECTS - ObjectsIn(level) - 1;
    const int pins = room / 3, rows = (pins + 9) / 10;
    for (int i = 0; i < pins; ++i) {
        const int row = i / 10, column = i % 10;
        crowd["children"].push_back(PinAt(-9 + 2.0f * static_cast<float>(column),
                                          PINS_FROM + (finish - 5 - PINS_FROM) * static_cast<float>(row) / static_cast<float>(rows)));
    }
    for (room -= 3 * pins; room > 0; --room) crowd["children"].push_back({{"name", "Filler"}});
    level["children"].push_back(crowd);
    return level.dump();
}

struct Played {
    double load = 0, play = 0;  // seconds: Entry to the level's first frame; the frames of play
    int objects = 0;            // in the loaded scenes
    bool ok = false;
};

// Entry into the level (`level` in place of the shipped Level01 when given), started, FRAMES frames.
Played Play(const std::string* level) {
    Played p;
    GameplayRun run;
    if (level) run.engine().templates().AddFromText("Level01", *level);
    auto t0 = Clock::now();
    if (!run.LoadLevel() || !run.StartLevel()) return p;
    p.load = Seconds(t0);
    auto t1 = Clock::now();
    for (int i = 0; i < FRAMES; ++i) run.Frame();
    p.play = Seconds(t1);
    auto& scenes = run.engine().sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i) p.objects += static_cast<int>(scenes.GetSceneAt(i).objectCount());
    p.ok = true;
    return p;
}

// Target: a level at LevelRules::MAX_LEVEL_OBJECTS plays its first 100 frames in under a second
// on one core (the iteration's time, "play_s"); "vs_shipped" is its frames' time over the shipped
// Level01's in the same run, "load_s" its load (Entry to the first frame, with the start's
// hide time, which waits 5 ms of wall time a frame).
void BM_LevelAtObjectLimit(benchmark::State& state) {
    const std::string level = LevelAtTheLimit();
    double play = 0, shipped = 0, load = 0;
    int objects = 0;
    for (auto _ : state) {
        const Played base = Play(nullptr), full = Play(&level);
        if (!base.ok || !full.ok) {
            state.SkipWithError("a level did not start");
            return;
        }
        state.SetIterationTime(full.play);
        play += full.play;
        shipped += base.play;
        load += full.load;
        objects = full.objects;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["play_s"] = play / runs;
    state.counters["vs_shipped"] = play / shipped;
    state.counters["load_s"] = load / runs;
    state.counters["scene_objects"] = objects;
}
BENCHMARK(BM_LevelAtObjectLimit)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace game_bench
