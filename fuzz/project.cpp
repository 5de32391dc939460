// Project settings (project.json): layers, physics and the swarm's limits.
#include "engine/data/SceneReader.h"
#include "engine/physics/ProjectPhysics.h"
#include "fuzz/FuzzEngine.h"
#include "game/swarm/SwarmSettings.h"

// Both readers get the same parsed document and share one problem list. Text that yields no
// document ends the run before either of them is called.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DataProblems problems;
    auto doc = engine::ParseJson(swarm_fuzz::Text(data, size), "project.json", problems);
    if (!doc) return 0;
    engine::ProjectPhysics::FromJson(*doc, "project.json", problems);
    SwarmSettings::FromJson(*doc, "project.json", problems);
    return 0;
}
