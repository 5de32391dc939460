/*
 * Loads the project's layer names and converts between names, numbers and bit masks. Load checks
 * the list as a whole before clearing the table, so a file rejected there leaves the earlier names
 * in place, while a bad entry costs only its own slot. Lookups answer unknown names or numbers
 * with -1 or an empty string instead of throwing.
 */
#include "engine/core/Layers.h"

#include "engine/data/SceneReader.h"

namespace engine {

Layers::Layers() { names_[0] = "Default"; }

void Layers::Load(const std::filesystem::path& projectFile, DataProblems& problems) {
    auto doc = ReadJsonFile(projectFile, problems);
    if (!doc) return;
    std::string file = DisplayPath(projectFile);
    if (!doc->is_object() || !doc->contains("layers")) {
        problems.push_back({file, "", "expected an object with a \"layers\" list"});
        return;
    }
    const auto& list = (*doc)["layers"];
    if (!list.is_array() || list.size() > COUNT) {
        problems.push_back({file, "/layers", "expected a list of at most 32 layer names"});
        return;
    }
    names_.fill("");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            problems.push_back({file, "/layers/" + std::to_string(i), "expected a layer name"});
            continue;
        }
        names_[i] = list[i].get<std::string>();
    }
    if (names_[0].empty()) names_[0] = "Default";
}

int Layers::NameToLayer(std::string_view name) const {
    // Unused slots hold empty names, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? names_[static_cast<std::size_t>(layer)] : none;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. Names at layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

} // namespace engine
