#pragma once
// The swarm's project settings: the "game" section of project.json.
#include "engine/data/DataProblems.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class Engine;
}

/// Limits the project sets for the swarm. project.json: `"game": {"maxBalls": 5000}`.
struct SwarmSettings {
    /// Smallest and largest maxBalls a project may set.
    static constexpr int MIN_MAX_BALLS = 1;
    static constexpr int MAX_MAX_BALLS = 20000;

    /// Most balls a gate may make: a bigger result is clamped to it (with a warning).
    int maxBalls = 5000;

    /// Reads the "game" section of a parsed project file; problems name `file` and the JSON path.
    /// Missing entries keep their defaults.
    static SwarmSettings FromJson(const nlohmann::json& project, const std::string& file, engine::DataProblems& problems);
    /// The settings of the running engine's project (defaults where the file says nothing or is wrong).
    static SwarmSettings Of(const engine::Engine& engine);
};
