#include "app/Validate.h"

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/ProjectPhysics.h"
#include "engine/render/TextureFiles.h"
#include "game/flow/LevelBound.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelRules.h"
#include "game/swarm/SwarmSettings.h"
#include "publisher/PublisherSettings.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace app {
namespace {

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The pictures an object tree names: an Image's sprite, a UI2DSprite's texture, a material's
// texture. Each must be a PNG inside the data folder that loads.
void CheckPictures(const nlohmann::json& j, const std::string& at, engine::TextureLibrary& textures,
                   const std::string& file, engine::DataProblems& problems) {
    auto check = [&](const nlohmann::json& value, const std::string& path) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) return;  // the reader reports types
        try {
            textures.Load(value.get<std::string>());
        } catch (const engine::EngineError& e) {
            problems.push_back({file, path, e.what()});
        }
    };
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) CheckPictures(j[i], at + "/" + std::to_string(i), textures, file, problems);
        return;
    }
    if (!j.is_object()) return;
    if (auto type = j.find("type"); type != j.end() && type->is_string()) {
        if (*type == "Image" && j.contains("sprite")) check(j["sprite"], at + "/sprite");
        if (*type == "UI2DSprite" && j.contains("texture")) check(j["texture"], at + "/texture");
        if (auto m = j.find("material"); m != j.end() && m->is_object() && m->contains("texture"))
            check((*m)["texture"], at + "/material/texture");
    }
    for (const char* key : {"objects", "components", "children"})
        if (auto it = j.find(key); it != j.end()) CheckPictures(*it, at + "/" + key, textures, file, problems);
}

// A level whose gates alone can take the best line past the project's maxBalls is worth a warning:
// play would hold the count there, and the designer most likely did not mean it.
void WarnAboutSwarmBound(const engine::Engine& engine, const engine::GameObject& level, const std::filesystem::path& file) {
    int maxBalls = SwarmSettings::Of(engine).maxBalls;
    int bound = BestLineBound(level, maxBalls);
    if (bound > maxBalls)
        engine::Log::Warning("{}: the best line through its gates grows the swarm past maxBalls {}", engine::DisplayPath(file),
                             maxBalls);
}

// The objects of a file as the readers see them.
void CheckObjects(engine::Engine& engine, const std::filesystem::path& file, engine::DataProblems& problems) {
    auto folder = file.parent_path().filename();
    if (file.filename() == "project.json") {
        // Layer names and the physics section, as the physics module will read them.
        engine::ProjectPhysics::LoadFile(file, problems);
        engine::DataProblems unreadable;  // reported by the physics read above
        if (auto doc = engine::ReadJsonFile(file, unreadable))
            SwarmSettings::FromJson(*doc, engine::DisplayPath(file), problems);
        return;
    }
    if (file.filename() == Publisher::PublisherSettings::FILE_NAME) {
        // The publishers' keys: text values under known names.
        Publisher::PublisherSettings::Read(file.parent_path(), problems);
        return;
    }
    engine::Scene scratch(engine, file.stem().string(), true);
    bool sceneFile = folder == "scenes", read = false;
    if (sceneFile) {
        read = engine::ReadSceneFile(scratch, file, problems);
    } else {
        auto doc = engine::ReadJsonFile(file, problems);
        if (!doc) return;
        // Elsewhere the content tells: a scene lists its objects, a template is one object.
        sceneFile = folder != "prefabs" && folder != "levels" && doc->is_object() && doc->contains("objects");
        if (sceneFile) read = engine::ReadSceneDocument(scratch, *doc, engine::DisplayPath(file), problems);
        else if (engine::GameObject* root = engine::ReadTemplateDocument(scratch, *doc, engine::DisplayPath(file), problems)) {
            read = true;
            if (root->GetComponent<LevelBuilder>()) WarnAboutSwarmBound(engine, *root, file);
        }
    }
    // The game's own rules (a level it can play to its end, sizes), on what read cleanly.
    if (read) LevelRules::CheckFile(scratch, sceneFile, engine::DisplayPath(file), problems);
}

// Scenes hold {"objects": [...]}; templates and levels hold one object tree; both may name pictures.
void CheckFile(engine::Engine& engine, const std::filesystem::path& file, engine::DataProblems& problems) {
    CheckObjects(engine, file, problems);
    engine::DataProblems unreadable;  // reported by the read above
    if (auto doc = engine::ReadJsonFile(file, unreadable)) {
        engine::TextureLibrary textures(engine.config().dataDir);
        CheckPictures(*doc, "", textures, engine::DisplayPath(file), problems);
    }
}

} // namespace

DataCheck CheckDataFiles(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    DataCheck check;
    engine::DataProblems& problems = check.problems;
    engine::EngineConfig config;
    config.dataDir = dataDir;
    // The engine reads the project settings too; its complaints would repeat the problems listed here.
    engine::Log::SetStderr(false);
    engine::Engine engine(config);
    engine::Log::SetStderr(true);
    // Every template a file names is read and checked with it, not left for a first use.
    engine.templates().SetEagerReferences(true);
    auto checkFile = [&](const std::filesystem::path& f) {
        CheckFile(engine, f, problems);
        ++check.files;
    };
    if (!file.empty()) {
        if (!std::filesystem::is_regular_file(file)) problems.push_back({file.string(), "", "no such file"});
        else checkFile(file);
        return check;
    }
    if (std::filesystem::exists(dataDir / "project.json")) checkFile(dataDir / "project.json");
    if (auto settings = dataDir / Publisher::PublisherSettings::FILE_NAME; std::filesystem::exists(settings)) checkFile(settings);
    for (const char* folder : {"scenes", "prefabs", "levels"})
        for (const auto& f : JsonFilesIn(dataDir / folder)) checkFile(f);
    return check;
}

engine::DataProblems ValidateData(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    return CheckDataFiles(dataDir, file).problems;
}

int ValidateCommand(const Options& options, std::ostream& out) {
    RegisterAllTypes();
    const DataCheck check = CheckDataFiles(options.dataDir, options.validatePath);
    for (const auto& p : check.problems) out << p.ToString() << '\n';
    if (!check.problems.empty()) return 2;
    out << "swarmbowl: " << check.files << " data file" << (check.files == 1 ? "" : "s") << " checked, no problems\n";
    return 0;
}

} // namespace app
