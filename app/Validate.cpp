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
#include <string>
#include <string_view>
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
// texture. Each must be a PNG inside the data folder that loads. The walk goes where the reader
// goes (a scene's objects, each object's components and children) and no deeper than it reads
// (deeper objects are its problem to report), keeping one path that grows and shrinks with it.
class PictureCheck {
public:
    PictureCheck(engine::TextureLibrary& textures, const std::string& file, engine::DataProblems& problems)
        : textures_(textures), file_(file), problems_(problems) {}

    // A scene document {"objects": [...]} or a template's root object.
    void Document(const nlohmann::json& doc) {
        if (!doc.is_object()) return;
        if (auto objects = doc.find("objects"); objects != doc.end()) Objects(*objects, "objects", 1);
        Object(doc, 1);
    }

private:
    // Appends to the path for one step of the walk and takes it off again.
    class Step {
    public:
        Step(std::string& path, std::string_view key) : path_(path), size_(path.size()) { (path += '/') += key; }
        Step(std::string& path, std::size_t index) : Step(path, std::to_string(index)) {}
        ~Step() { path_.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        std::string& path_;
        std::size_t size_;
    };

    void Objects(const nlohmann::json& list, const char* key, int depth) {
        if (!list.is_array() || depth > engine::MAX_OBJECT_DEPTH) return;
        Step at(path_, key);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Step item(path_, i);
            Object(list[i], depth);
        }
    }

    void Object(const nlohmann::json& o, int depth) {
        if (!o.is_object()) return;
        if (auto components = o.find("components"); components != o.end() && components->is_array()) {
            Step at(path_, "components");
            for (std::size_t i = 0; i < components->size(); ++i) {
                Step item(path_, i);
                Component((*components)[i]);
            }
        }
        if (auto children = o.find("children"); children != o.end()) Objects(*children, "children", depth + 1);
    }

    void Component(const nlohmann::json& c) {
        if (!c.is_object()) return;
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) return;
        if (*type == "Image") Picture(c, "sprite");
        if (*type == "UI2DSprite") Picture(c, "texture");
        if (auto m = c.find("material"); m != c.end() && m->is_object()) {
            Step at(path_, "material");
            Picture(*m, "texture");
        }
    }

    void Picture(const nlohmann::json& holder, const char* key) {
        auto value = holder.find(key);
        // The reader reports values of the wrong type.
        if (value == holder.end() || !value->is_string() || value->get_ref<const std::string&>().empty()) return;
        try {
            textures_.Load(value->get<std::string>());
        } catch (const engine::EngineError& e) {
            Step at(path_, key);
            problems_.push_back({file_, path_, e.what()});
        }
    }

    engine::TextureLibrary& textures_;
    const std::string& file_;
    engine::DataProblems& problems_;
    std::string path_;
};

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
    // The publishers' settings hold keys and tokens, never pictures: a value there must not be
    // read as a picture's name and shown in its error.
    if (file.filename() == Publisher::PublisherSettings::FILE_NAME) return;
    engine::DataProblems unreadable;  // reported by the read above
    if (auto doc = engine::ReadJsonFile(file, unreadable)) {
        engine::TextureLibrary textures(engine.config().dataDir);
        const std::string shown = engine::DisplayPath(file);
        PictureCheck(textures, shown, problems).Document(*doc);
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
