#pragma once
// SceneDocuments: the parsed documents of the scene files one engine has loaded, each kept beside
// the text it was parsed from. A restart loads "Entry" and the gameplay scene anew: their files
// are read again, and parsed again only when the text changed.
#include "engine/data/DataProblems.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Scene;

/// Reads scene files as ReadSceneFile does (the same objects, the same problems), keeping each
/// file's document for its next load while the file holds the same text.
class SceneDocuments {
public:
    SceneDocuments() = default;
    ~SceneDocuments();
    SceneDocuments(const SceneDocuments&) = delete;
    SceneDocuments& operator=(const SceneDocuments&) = delete;

    /// Builds the objects of scene file `file` into `scene` (not yet running); false when there
    /// were problems (in `problems`, as ReadSceneFile gives them).
    bool Read(Scene& scene, const std::filesystem::path& file, DataProblems& problems);
    /// Number of documents kept.
    std::size_t Count() const { return kept_.size(); }

private:
    struct Kept {
        std::string text;
        nlohmann::json doc;
    };
    std::map<std::string, Kept, std::less<>> kept_;  // by the file's path
};

} // namespace engine
