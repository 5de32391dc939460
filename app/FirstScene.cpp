/*
 * Decides whether the game can start from a given scene and, when it cannot, words the refusal.
 * The scene files are read into scratch scenes and boiled down to a few facts about the bus. If
 * the wanted scene needs a bus it does not hold, a search runs backwards over "which scene loads
 * this one" until it meets a scene that holds the bus, and that scene is suggested as the start.
 */
#include "app/FirstScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "framework/messaging/Mediator.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/states/responses/LoadSceneResponse.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace app {
namespace {

using Orvane::GameStateManagement::Responses::LoadSceneResponse;

std::filesystem::path ScenesFolder(const engine::Engine& engine) {
    return std::filesystem::path(engine.config().dataDir) / "scenes";
}

std::vector<std::string> SceneNames(const engine::Engine& engine) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception, and the caller then reports that it holds no scene.
    for (const auto& e : std::filesystem::directory_iterator(ScenesFolder(engine), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified. Sorting keeps the printed list, and the choice between
    // equally near loaders, the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// What a scene's data says about the bus: whether some object talks on it, whether the scene
// holds it, and the scenes it loads.
struct BusFacts {
    bool needsBus = false;
    bool holdsBus = false;
    std::vector<std::string> loads;
};

// The facts hold plain flags and copied names, so nothing in them refers to the scratch scene once
// this returns.
BusFacts ReadFacts(engine::Engine& engine, const std::string& name) {
    BusFacts facts;
    engine::Scene scratch(engine, name, true);
    // Its problems, if any, were reported by the check of the data files before.
    engine::DataProblems problems;
    engine::ReadSceneFile(scratch, ScenesFolder(engine) / (name + ".json"), problems);
    scratch.Visit(true, [&](const engine::GameObject& object) {
        for (const auto& component : object.components()) {
            // The cast also matches classes derived from MediatorMonoBehaviour, so one such
            // component anywhere among the visited objects is enough.
            if (dynamic_cast<const MediatorMonoBehaviour*>(component.get())) facts.needsBus = true;
            // The bus is found by the name of an active object.
            if (dynamic_cast<const Mediator*>(component.get()) && object.name() == Mediator::DEFAULT_NAME &&
                object.activeSelf())
                facts.holdsBus = true;
            // A load counts even when its object is inactive, unlike the bus above.
            if (const auto* load = dynamic_cast<const LoadSceneResponse*>(component.get()))
                facts.loads.push_back(load->sceneName.name);
        }
        return true;
    });
    return facts;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

} // namespace

// An empty result means the scene can start. The name has to match a file's stem exactly, and that
// is tested first, so ReadFacts is called just for scenes whose file was listed.
std::string FirstSceneRefusal(engine::Engine& engine, const std::string& scene) {
    const std::vector<std::string> names = SceneNames(engine);
    if (std::find(names.begin(), names.end(), scene) == names.end()) {
        std::string line = "--scene: there is no scene " + Quoted(scene) + " in " + ScenesFolder(engine).string();
        if (names.empty()) return line + ", which holds no scene at all";
        line += "; the scenes there are";
        for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : " ") + names[i];
        return line;
    }
    std::map<std::string, BusFacts> facts;
    auto factsOf = [&](const std::string& name) -> const BusFacts& {
        auto it = facts.find(name);
        // ReadFacts runs on a miss alone, so each file is read at most once per call. References
        // into a std::map stay valid when others are added, which lets callers hold on to the
        // result.
        if (it == facts.end()) it = facts.emplace(name, ReadFacts(engine, name)).first;
        return it->second;
    };
    if (!factsOf(scene).needsBus || factsOf(scene).holdsBus) return {};

    // The scene to start from holds the bus and loads this one, perhaps through scenes between.
    std::vector<std::string> reached{scene};
    std::map<std::string, std::string> loads;  // a reached scene -> the reached one it loads
    // A breadth-first search, so the nearest holder of the bus is found first. `reached` grows
    // inside the loop, hence the index: iterators would not survive push_back.
    for (std::size_t next = 0; next < reached.size(); ++next)
        for (const std::string& name : names) {
            // Skipping scenes already reached is what ends the search when scenes load each other
            // in a circle.
            if (std::find(reached.begin(), reached.end(), name) != reached.end()) continue;
            const BusFacts& loader = factsOf(name);
            if (std::find(loader.loads.begin(), loader.loads.end(), reached[next]) == loader.loads.end()) continue;
            // A loader without the bus cannot be the start itself, but a scene that loads it may
            // be, so it joins the queue with a note of what it loads.
            if (!loader.holdsBus) {
                reached.push_back(name);
                loads[name] = reached[next];
                continue;
            }
            std::string through;
            // Follows the notes back to the wanted scene. If A holds the bus and loads B, which
            // loads the wanted C, then loads[B] is C and the text is: through "B". When A loads C
            // directly the loop does not run and the text stays empty.
            for (std::string between = reached[next]; between != scene; between = loads[between])
                through += (through.empty() ? " through " : ", ") + Quoted(between);
            return "--scene " + scene + ": it runs only beside " + Quoted(name) + ", which loads it" + through +
                   " and holds the bus " + Quoted(std::string(Mediator::DEFAULT_NAME)) + " its objects need: start from " +
                   Quoted(name) + (name == "Entry" ? " (the default)" : "");
        }
    // The queue ran out: no scene found going backwards from this one holds the bus, so there is
    // none to suggest.
    return "--scene " + scene + ": its objects need the bus " + Quoted(std::string(Mediator::DEFAULT_NAME)) +
           ", and neither it nor a scene that loads it holds one";
}

} // namespace app
