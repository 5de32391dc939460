/*
 * Holds the names of the 32 layers and two tables that say which layers collide and which trigger
 * each other. Each table has one 32-bit mask per layer, where bit b of entry a stands for the pair
 * a, b; pairs are written both ways so that the tables stay symmetric. FromJson reads the names
 * before the pairs, because pairs refer to layers by name. Bad data does not throw: it is added to
 * the problem list and the rest is still read where possible.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/core/Errors.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/SceneReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The setters call this before they shift or index by a layer, as either would be undefined
// outside 0..31.
void CheckLayer(int layer, const char* parameter) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw ArgumentOutOfRange(parameter, fmt::format("Layer {} is not in 0..31", layer));
}

// Reads one pair list into `matrix`, both ways; a bad entry is reported and skipped.
void ReadPairs(const CollisionLayers& layers, const nlohmann::json& list, const std::string& file,
               const std::string& path, std::array<std::uint32_t, LAYER_COUNT>& matrix, DataProblems& problems) {
    if (!list.is_array()) {
        problems.push_back({file, path, "expected a list of [layer, layer] pairs"});
        return;
    }
    // The mask that "*" stands for: the layers that have a name. Unnamed layers stay out of it.
    std::uint32_t named = 0;
    for (int l = 0; l < LAYER_COUNT; ++l)
        if (!layers.LayerToName(l).empty()) named |= 1u << l;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list[i];
        std::string at = fmt::format("{}/{}", path, i);
        if (!pair.is_array() || pair.size() != 2) {
            problems.push_back({file, at, "expected a pair [layer, layer], got " + DescribeJson(pair)});
            continue;
        }
        std::uint32_t sides[2] = {0, 0};
        // Both sides are looked at even when the first is bad, so one run reports both problems;
        // the pair is then dropped as a whole.
        bool ok = true;
        for (std::size_t s = 0; s < 2; ++s) {
            std::string sideAt = fmt::format("{}/{}", at, s);
            if (!pair[s].is_string()) {
                problems.push_back({file, sideAt, "expected a layer name, got " + DescribeJson(pair[s])});
                ok = false;
                continue;
            }
            auto name = pair[s].get<std::string>();
            if (name == "*") {
                sides[s] = named;
                continue;
            }
            int layer = layers.NameToLayer(name);
            if (layer < 0) {
                problems.push_back({file, sideAt, fmt::format("\"{}\" is not a layer name", name)});
                ok = false;
                continue;
            }
            sides[s] = 1u << layer;
        }
        if (!ok) continue;
        // Each layer on one side gains the whole other side. If layers 0 to 2 are named, layer 1
        // paired with "*" gives entry 1 the bits 0b111, and entries 0, 1 and 2 the bit 0b010.
        // Pairs are only added, so listing one twice changes nothing.
        for (int a = 0; a < LAYER_COUNT; ++a) {
            if (sides[0] >> a & 1u) matrix[a] |= sides[1];
            if (sides[1] >> a & 1u) matrix[a] |= sides[0];
        }
    }
}

} // namespace

// Until something narrows the tables, every layer meets every other and itself.
CollisionLayers::CollisionLayers() {
    names_[0] = "Default";
    collide_.fill(ALL_LAYERS);
    trigger_.fill(ALL_LAYERS);
}

CollisionLayers CollisionLayers::FromJson(const nlohmann::json& project, const std::string& file,
                                          DataProblems& problems) {
    CollisionLayers layers;
    if (!project.is_object()) {
        problems.push_back({file, "", "expected an object"});
        return layers;
    }
    if (auto names = project.find("layers"); names != project.end()) {
        if (!names->is_array() || names->size() > LAYER_COUNT) {
            problems.push_back({file, "/layers", "expected a list of at most 32 layer names"});
        } else {
            // The constructor's "Default" has to go first, or a list that itself starts with
            // "Default" would be reported as naming two layers.
            layers.names_[0].clear();
            for (std::size_t i = 0; i < names->size(); ++i) {
                const auto& n = (*names)[i];
                std::string at = fmt::format("/layers/{}", i);
                if (!n.is_string()) {
                    problems.push_back({file, at, "expected a layer name (\"\" for an unused layer)"});
                    continue;
                }
                auto name = n.get<std::string>();
                if (name == "*") {
                    problems.push_back({file, at, "\"*\" stands for every layer and cannot name one"});
                    continue;
                }
                // Looks only at names stored so far, so the first use keeps the name and the later
                // entry stays unnamed. Empty names may repeat.
                if (!name.empty() && layers.NameToLayer(name) >= 0) {
                    problems.push_back({file, at, fmt::format("\"{}\" names two layers", name)});
                    continue;
                }
                layers.names_[i] = std::move(name);
            }
            // Layer 0 ends up with a name even if the list is empty or its first entry is "" or
            // bad.
            if (layers.names_[0].empty()) layers.names_[0] = "Default";
        }
    }
    auto physics = project.find("physics");
    if (physics == project.end()) return layers;
    if (!physics->is_object()) {
        problems.push_back({file, "/physics", "expected an object with \"collide\" and \"trigger\" lists"});
        return layers;
    }
    for (const auto& [key, value] : physics->items()) {
        (void)value;
        // The world's settings live here too (read by ProjectPhysics).
        if (key != "collide" && key != "trigger" && key != "solverIterations" && key != "gravity" && key != "swarmPairs")
            problems.push_back({file, "/physics/" + key, "is not one of collide, trigger, solverIterations, gravity, swarmPairs"});
    }
    // Once a project lists its pairs, only the listed pairs interact.
    if (auto c = physics->find("collide"); c != physics->end()) {
        // The table is emptied before the list is read, so an empty list means that nothing
        // collides. The trigger table is separate: a project that lists only "collide" keeps all
        // its trigger pairs.
        layers.collide_.fill(0);
        ReadPairs(layers, *c, file, "/physics/collide", layers.collide_, problems);
    }
    if (auto t = physics->find("trigger"); t != physics->end()) {
        layers.trigger_.fill(0);
        ReadPairs(layers, *t, file, "/physics/trigger", layers.trigger_, problems);
    }
    return layers;
}

CollisionLayers CollisionLayers::LoadFile(const std::filesystem::path& path, DataProblems& problems) {
    auto doc = ReadJsonFile(path, problems);
    // Without a document the result is the default layers, where everything interacts.
    if (!doc) return {};
    return FromJson(*doc, DisplayPath(path), problems);
}

const std::string& CollisionLayers::LayerToName(int layer) const {
    // The function returns a reference, so an out-of-range layer needs an empty string that
    // outlives the call.
    static const std::string none;
    return layer >= 0 && layer < LAYER_COUNT ? names_[layer] : none;
}

int CollisionLayers::NameToLayer(std::string_view name) const {
    // Unused layers hold an empty name, so without this test "" would find the first of them.
    if (name.empty()) return -1;
    for (int l = 0; l < LAYER_COUNT; ++l)
        if (names_[l] == name) return l;
    return -1;
}

std::uint32_t CollisionLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // Unknown names add nothing. Names of layers 1 and 3 give 0b1010, and an empty list gives 0.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

// Both layers are checked before either entry is written, so a throw leaves the table as it was.
// Switching 1 and 3 off clears bit 3 of entry 1 and bit 1 of entry 3.
void CollisionLayers::SetCollides(int a, int b, bool on) {
    CheckLayer(a, "a");
    CheckLayer(b, "b");
    if (on) {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    } else {
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    }
}

// Works as SetCollides does, on the trigger table alone; whether the two layers collide is not
// touched.
void CollisionLayers::SetTriggers(int a, int b, bool on) {
    CheckLayer(a, "a");
    CheckLayer(b, "b");
    if (on) {
        trigger_[a] |= 1u << b;
        trigger_[b] |= 1u << a;
    } else {
        trigger_[a] &= ~(1u << b);
        trigger_[b] &= ~(1u << a);
    }
}

// The tables go by number, so a renamed layer keeps its pairs. The name is not compared with the
// others; if two layers share one, NameToLayer finds the lower.
void CollisionLayers::SetName(int layer, std::string name) {
    CheckLayer(layer, "layer");
    names_[layer] = std::move(name);
}

} // namespace engine
