#pragma once
// The project's 32 named physics layers and which layer pairs collide and which trigger each other,
// read from the "layers" and "physics" entries of assets/project.json.
#include "engine/data/DataProblems.h"
#include "engine/physics/WorldTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Layer names and the two symmetric layer matrices. Value type: copy it freely.
///
/// project.json holds, beside other project settings:
///   "layers": ["Default", "TransparentFX", "", ...]   index = layer number, "" = unused, at most 32
///   "physics": { "collide": [["Ball", "Pins"], ["Default", "*"], ...],
///                "trigger": [["Ball", "Trigger"], ...] }
/// "collide" lists the pairs whose solid colliders touch; "trigger" the pairs where a trigger volume on
/// one layer reports any collider on the other. "*" stands for every named layer. Pairs not listed do
/// neither, and the physics never even looks at them.
class CollisionLayers {
public:
    /// Only "Default" named; every layer collides and triggers with every layer.
    CollisionLayers();

    /// Reads the "layers" and "physics" entries of a parsed project file. Each problem is added to
    /// `problems` with `file`, the JSON path and what was expected; what could be read is kept.
    static CollisionLayers FromJson(const nlohmann::json& project, const std::string& file, DataProblems& problems);
    /// Reads and parses the project file at `path` (a missing or unparsable file is a problem too).
    static CollisionLayers LoadFile(const std::filesystem::path& path, DataProblems& problems);

    /// Name of layer `layer` ("" when unused or out of range).
    const std::string& LayerToName(int layer) const;
    /// Number of the layer called `name` (case-sensitive), or -1.
    int NameToLayer(std::string_view name) const;
    /// A mask with the bits of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    /// Whether solid colliders on layers a and b touch.
    bool Collides(int a, int b) const { return InRange(a, b) && (collide_[a] >> b & 1u); }
    /// Whether a trigger on one of the layers reports colliders on the other.
    bool Triggers(int a, int b) const { return InRange(a, b) && (trigger_[a] >> b & 1u); }
    /// Layers whose solid colliders touch those on `layer`.
    std::uint32_t CollideMask(int layer) const { return InRange(layer, 0) ? collide_[layer] : 0; }
    /// Layers that trigger with `layer`.
    std::uint32_t TriggerMask(int layer) const { return InRange(layer, 0) ? trigger_[layer] : 0; }

    /// Sets whether layers a and b collide (both ways). Throws ArgumentOutOfRange for a bad layer.
    void SetCollides(int a, int b, bool on);
    /// Sets whether layers a and b trigger each other (both ways). Throws ArgumentOutOfRange for a bad layer.
    void SetTriggers(int a, int b, bool on);
    /// Names layer `layer`. Throws ArgumentOutOfRange for a bad layer.
    void SetName(int layer, std::string name);

private:
    static bool InRange(int a, int b) { return a >= 0 && a < LAYER_COUNT && b >= 0 && b < LAYER_COUNT; }

    std::array<std::string, LAYER_COUNT> names_;
    std::array<std::uint32_t, LAYER_COUNT> collide_;
    std::array<std::uint32_t, LAYER_COUNT> trigger_;
};

} // namespace engine
