// Scene files: {"objects": [...]} read into a scene that is never run.
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DataProblems problems;
    engine::Scene scratch(swarm_fuzz::Engine(), "Fuzz", true);
    engine::ReadSceneText(scratch, swarm_fuzz::Text(data, size), "scenes/Fuzz.json", problems);
    return 0;
}
