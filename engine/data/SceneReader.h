#pragma once
// Reading scene and template files into objects, with every problem named by file and JSON path.
//
// A scene file is {"objects": [OBJECT, ...]}; a template file is one OBJECT. An OBJECT is
//   {"name": "Gate", "active": true, "layer": "Default",
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"type": "MathGate", "<field>": value, ...}, ...],
//    "children": [OBJECT, ...]}
// Every key but "name" may be left out; an absent field keeps the default of its component.
#include "engine/data/DataProblems.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class GameObject;
class Transform;

/// Deepest nesting of objects a file may have.
inline constexpr int MAX_OBJECT_DEPTH = 64;
/// Deepest nesting of lists and objects a data file may have: room for MAX_OBJECT_DEPTH objects
/// (two levels each) and their fields, and shallow enough for every walk over a document.
inline constexpr int MAX_JSON_DEPTH = 256;

/// A path as shown in messages: relative to the working directory when inside it.
std::string DisplayPath(const std::filesystem::path& file);
/// Parses JSON text; on failure adds one problem with the line and column (or, for nesting deeper
/// than MAX_JSON_DEPTH, the JSON path where it goes too deep) and returns nothing.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& displayName, DataProblems& problems);
/// Reads a whole text file (at most 64 MiB).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, DataProblems& problems);
/// Reads and parses a JSON file.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, DataProblems& problems);
/// The same, with the name its messages give the file (DisplayPath(file)) found already.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                           DataProblems& problems);

/// Builds a scene file's objects into `scene` (not yet running). False when there were problems;
/// the scene then holds whatever could be built and must not be run.
bool ReadSceneFile(Scene& scene, const std::filesystem::path& file, DataProblems& problems);
/// As ReadSceneFile, from text.
bool ReadSceneText(Scene& scene, std::string_view text, const std::string& displayName, DataProblems& problems);
/// As ReadSceneFile, from a parsed document.
bool ReadSceneDocument(Scene& scene, const nlohmann::json& doc, const std::string& displayName, DataProblems& problems);
/// Builds one object tree (a template document) into `scene`; nullptr when there were problems.
GameObject* ReadTemplateDocument(Scene& scene, const nlohmann::json& doc, const std::string& displayName,
                                 DataProblems& problems);

} // namespace engine
