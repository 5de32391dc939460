// Level files: a level is a template in levels/; a good one is also cloned into a running scene
// and run for a frame, as the level manager builds it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DataProblems problems;
    auto doc = engine::ParseJson(swarm_fuzz::Text(data, size), "levels/Fuzz.json", problems);
    if (!doc) return 0;
    engine::Engine& e = swarm_fuzz::Engine();
    engine::Scene holder(e, "FuzzTemplates", true);
    engine::GameObject* level = engine::ReadTemplateDocument(holder, *doc, "levels/Fuzz.json", problems);
    if (!level) return 0;
    engine::Scene& scene = e.sceneManager().CreateScene("FuzzLevel");
    try {
        e.Instantiate(*level, nullptr);
        e.Step(1.0f / 60);
    } catch (const std::exception&) {
        // A level that fails while it runs is reported by the game; here only crashes count.
    }
    (void)scene;
    e.sceneManager().UnloadAll();
    return 0;
}
