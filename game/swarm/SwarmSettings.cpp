/*
 * Turns the "game" section of a parsed project file into swarm limits, starting from the defaults
 * and replacing a value once it has passed its checks. A rejected entry adds a problem to the
 * caller's list and leaves the default in place. Of runs the same parse on the running engine's
 * settings and drops the problems.
 */
#include "game/swarm/SwarmSettings.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <cmath>

SwarmSettings SwarmSettings::FromJson(const nlohmann::json& project, const std::string& file,
                                      engine::DataProblems& problems) {
    SwarmSettings s;
    if (!project.is_object() || !project.contains("game")) return s;
    const auto& game = project["game"];
    if (!game.is_object()) {
        problems.push_back({file, "/game", "expected an object"});
        return s;
    }
    for (const auto& [key, value] : game.items()) {
        if (key != "maxBalls") {
            problems.push_back({file, "/game/" + key, "unknown setting; known: maxBalls"});
            continue;
        }
        // The type test comes first because get<double> throws on text; 5000.0 counts as whole,
        // 12.5 does not.
        bool whole = value.is_number() && std::isfinite(value.get<double>()) &&
                     value.get<double>() == std::floor(value.get<double>());
        double v = whole ? value.get<double>() : 0;
        // Tested as a double, before the cast, so 1e12 is rejected instead of overflowing int.
        if (!whole || v < MIN_MAX_BALLS || v > MAX_MAX_BALLS)
            problems.push_back({file, "/game/maxBalls",
                                "expected a whole number from " + std::to_string(MIN_MAX_BALLS) + " to " +
                                    std::to_string(MAX_MAX_BALLS) + ", got " + value.dump()});
        else
            s.maxBalls = static_cast<int>(v);
    }
    return s;
}

SwarmSettings SwarmSettings::Of(const engine::Engine& engine) {
    engine::DataProblems ignored;  // --validate and the start-up check report them
    return FromJson(engine.projectSettings(), "project.json", ignored);
}
