#pragma once
// The physics part of assets/project.json: layers, the layer matrix and the world's settings.
#include "engine/data/DataProblems.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/WorldTypes.h"

#include <filesystem>

namespace engine {

/// What project.json says about physics. Beside the layer pairs (see CollisionLayers) its
/// "physics" object may hold "solverIterations" (a whole number, at least 1), "gravity" ([x, y, z])
/// and "swarmPairs" (a layer name: the swarm pass separates that layer's solid spheres).
struct ProjectPhysics {
    CollisionLayers layers;
    PhysicsSettings settings;

    /// Reads a parsed project file; problems name `file` and the JSON path. Missing entries keep
    /// their defaults.
    static ProjectPhysics FromJson(const nlohmann::json& project, const std::string& file, DataProblems& problems);
    /// Reads the project file at `path`; a missing or unparsable file is a problem.
    static ProjectPhysics LoadFile(const std::filesystem::path& path, DataProblems& problems);
};

} // namespace engine
