#include "engine/physics/CollisionLayers.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view file, const std::string& path, const std::string& what) {
    throw EngineError(fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, what));
}

void CheckLayer(int layer, const char* parameter) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw ArgumentOutOfRange(parameter, fmt::format("Layer {} is not in 0..31", layer));
}

// Reads one of the pair lists into `matrix`, both ways.
void ReadPairs(const CollisionLayers& layers, const nlohmann::json& list, std::string_view file,
               const std::string& path, std::array<std::uint32_t, LAYER_COUNT>& matrix) {
    if (!list.is_array()) Fail(file, path, "expected an array of [layer, layer] pairs");
    std::uint32_t named = 0;
    for (int l = 0; l < LAYER_COUNT; ++l)
        if (!layers.LayerToName(l).empty()) named |= 1u << l;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list[i];
        std::string at = fmt::format("{}/{}", path, i);
        if (!pair.is_array() || pair.size() != 2) Fail(file, at, "expected a pair [layer, layer]");
        std::uint32_t sides[2];
        for (int s = 0; s < 2; ++s) {
            std::string sideAt = fmt::format("{}/{}", at, s);
            if (!pair[s].is_string()) Fail(file, sideAt, "expected a layer name");
            auto name = pair[s].get<std::string>();
            if (name == "*") {
                sides[s] = named;
                continue;
            }
            int layer = layers.NameToLayer(name);
            if (layer < 0 || name.empty()) Fail(file, sideAt, fmt::format("\"{}\" is not a layer name", name));
            sides[s] = 1u << layer;
        }
        for (int a = 0; a < LAYER_COUNT; ++a) {
            if (sides[0] >> a & 1u) matrix[a] |= sides[1];
            if (sides[1] >> a & 1u) matrix[a] |= sides[0];
        }
    }
}

} // namespace

CollisionLayers::CollisionLayers() {
    names_[0] = "Default";
    collide_.fill(ALL_LAYERS);
    trigger_.fill(ALL_LAYERS);
}

CollisionLayers CollisionLayers::FromJson(const nlohmann::json& project, std::string_view file) {
    CollisionLayers layers;
    if (!project.is_object()) Fail(file, "", "expected an object");
    auto names = project.find("layers");
    if (names != project.end()) {
        if (!names->is_array() || names->size() > LAYER_COUNT)
            Fail(file, "/layers", "expected an array of at most 32 layer names");
        layers.names_[0].clear();
        for (std::size_t i = 0; i < names->size(); ++i) {
            const auto& n = (*names)[i];
            std::string at = fmt::format("/layers/{}", i);
            if (!n.is_string()) Fail(file, at, "expected a layer name (\"\" for an unused layer)");
            auto name = n.get<std::string>();
            if (name == "*") Fail(file, at, "\"*\" is reserved for every layer");
            if (!name.empty() && layers.NameToLayer(name) >= 0)
                Fail(file, at, fmt::format("\"{}\" names two layers", name));
            layers.names_[i] = std::move(name);
        }
    }
    auto physics = project.find("physics");
    if (physics == project.end()) return layers;
    if (!physics->is_object()) Fail(file, "/physics", "expected an object with \"collide\" and \"trigger\"");
    // Once a project lists its pairs, only the listed pairs interact.
    if (auto c = physics->find("collide"); c != physics->end()) {
        layers.collide_.fill(0);
        ReadPairs(layers, *c, file, "/physics/collide", layers.collide_);
    }
    if (auto t = physics->find("trigger"); t != physics->end()) {
        layers.trigger_.fill(0);
        ReadPairs(layers, *t, file, "/physics/trigger", layers.trigger_);
    }
    for (const auto& [key, value] : physics->items()) {
        (void)value;
        if (key != "collide" && key != "trigger")
            Fail(file, "/physics/" + key, "is not one of collide, trigger");
    }
    return layers;
}

CollisionLayers CollisionLayers::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw EngineError(fmt::format("{}: cannot be read", path));
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw EngineError(fmt::format("{}: is not valid JSON", path));
    return FromJson(json, path);
}

const std::string& CollisionLayers::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < LAYER_COUNT ? names_[layer] : none;
}

int CollisionLayers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int l = 0; l < LAYER_COUNT; ++l)
        if (names_[l] == name) return l;
    return -1;
}

std::uint32_t CollisionLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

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

void CollisionLayers::SetName(int layer, std::string name) {
    CheckLayer(layer, "layer");
    names_[layer] = std::move(name);
}

} // namespace engine
