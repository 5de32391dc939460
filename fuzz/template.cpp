// Template files (prefabs): one object tree, whose fields may name the shipped templates, which
// the library then loads (and keeps) as the game would.
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DataProblems problems;
    auto doc = engine::ParseJson(swarm_fuzz::Text(data, size), "prefabs/Fuzz.json", problems);
    if (!doc) return 0;
    engine::Scene scratch(swarm_fuzz::Engine(), "Fuzz", true);
    engine::ReadTemplateDocument(scratch, *doc, "prefabs/Fuzz.json", problems);
    return 0;
}
