/*
 * Turns the project's JSON into layers and world settings. It starts from the defaults and
 * replaces a setting only when its entry passes the checks; a bad entry adds a problem with its
 * JSON path and the rest are still read. Layers come first because swarmPairs names one of them.
 */
#include "engine/physics/ProjectPhysics.h"

#include "engine/data/FieldTraits.h"
#include "engine/data/SceneReader.h"

#include <nlohmann/json.hpp>

namespace engine {

ProjectPhysics ProjectPhysics::FromJson(const nlohmann::json& project, const std::string& file, DataProblems& problems) {
    ProjectPhysics out;
    out.layers = CollisionLayers::FromJson(project, file, problems);
    if (!project.is_object()) return out;
    auto physics = project.find("physics");
    if (physics == project.end() || !physics->is_object()) return out;
    if (auto it = physics->find("solverIterations"); it != physics->end()) {
        // The range is tested as long long before narrowing to int. A value of 8.0 is refused,
        // being a float in JSON.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000)
            problems.push_back({file, "/physics/solverIterations", "expected a whole number from 1 to 1000, got " + DescribeJson(*it)});
        else out.settings.solverIterations = it->get<int>();
    }
    if (auto it = physics->find("gravity"); it != physics->end()) {
        bool ok = it->is_array() && it->size() == 3;
        // Having ok in the loop condition keeps anything but a three-element array from being
        // indexed.
        for (std::size_t i = 0; ok && i < 3; ++i) ok = (*it)[i].is_number();
        if (!ok) problems.push_back({file, "/physics/gravity", "expected [x, y, z], got " + DescribeJson(*it)});
        else out.settings.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    if (auto it = physics->find("swarmPairs"); it != physics->end()) {
        // A value that is not a string becomes -1 and so shares the error of an unknown name.
        int layer = it->is_string() ? out.layers.NameToLayer(it->get<std::string>()) : -1;
        if (layer < 0) problems.push_back({file, "/physics/swarmPairs", "expected the name of a layer, got " + DescribeJson(*it)});
        else out.settings.swarmLayer = layer;
    }
    return out;
}

ProjectPhysics ProjectPhysics::LoadFile(const std::filesystem::path& path, DataProblems& problems) {
    auto doc = ReadJsonFile(path, problems);
    if (!doc) return {};
    return FromJson(*doc, DisplayPath(path), problems);
}

} // namespace engine
