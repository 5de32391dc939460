/*
 * Loads scene files and keeps each parsed document with its text under the file's path, so a
 * repeated load compares texts and goes straight to building when they match.
 */
#include "engine/data/SceneDocuments.h"

#include "engine/data/PlainJson.h"
#include "engine/data/SceneReader.h"

#include <utility>

namespace engine {

SceneDocuments::~SceneDocuments() {
    for (auto& [path, kept] : kept_) FreeDocument(kept.doc);
}

bool SceneDocuments::Read(Scene& scene, const std::filesystem::path& file, DataProblems& problems) {
    auto text = ReadTextFile(file, problems);
    if (!text) return false;
    const std::string shown = DisplayPath(file);
    std::string key = file.string();
    auto it = kept_.find(key);
    // The same text parses to the same document: comparing it costs a small part of parsing it.
    if (it != kept_.end() && it->second.text == *text) return ReadSceneDocument(scene, it->second.doc, shown, problems);
    if (it != kept_.end()) {
        FreeDocument(it->second.doc);
        kept_.erase(it);
    }
    auto doc = ParseJson(*text, shown, problems);
    if (!doc) return false;
    bool read = ReadSceneDocument(scene, *doc, shown, problems);
    // Moved only now, as building still needed the document. It is kept even when building found
    // problems: the same text then reports them again without a parse.
    kept_.emplace(std::move(key), Kept{std::move(*text), std::move(*doc)});
    return read;
}

} // namespace engine
