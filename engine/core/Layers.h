#pragma once
// Layer names of the project: a layer is a number 0..31 with a name from the project settings.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/DataProblems.h"

namespace engine {

/// The 32 layer names; "Default" is layer 0.
class Layers {
public:
    static constexpr int COUNT = 32;
    Layers();
    /// Reads `layers` (an array of names, index = layer) from the project settings file.
    void Load(const std::filesystem::path& projectFile, DataProblems& problems);
    /// The layer number of `name`, or -1.
    int NameToLayer(std::string_view name) const;
    /// The name of `layer`, or "" for an unused or invalid one.
    const std::string& LayerToName(int layer) const;
    /// A mask with the bits of the named layers.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, COUNT> names_;
};

} // namespace engine
