#include "engine/data/TemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine)
    : engine_(engine), holder_(std::make_unique<Scene>(engine, "Templates", true)) {}

TemplateLibrary::~TemplateLibrary() = default;

GameObject* TemplateLibrary::Get(std::string_view name, DataProblems* problems) {
    DataProblems local;
    DataProblems& out = problems ? *problems : local;
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    if (!SceneManager::IsValidSceneName(name)) {
        out.push_back({std::string(name), "", "not a template name ([A-Za-z0-9_-]+)"});
        return nullptr;
    }
    if (loading_.count(name)) {
        out.push_back({std::string(name), "", "the template contains itself"});
        return nullptr;
    }
    auto file = engine_.config().dataDir / "prefabs" / (std::string(name) + ".json");
    if (!std::filesystem::is_regular_file(file)) {
        out.push_back({DisplayPath(file), "", "no such template file"});
        return nullptr;
    }
    auto doc = ReadJsonFile(file, out);
    if (!doc) return nullptr;
    loading_.insert(std::string(name));
    GameObject* root = ReadTemplateDocument(*holder_, *doc, DisplayPath(file), out);
    loading_.erase(loading_.find(name));
    if (!root) return nullptr;
    loaded_.emplace(std::string(name), root);
    return root;
}

GameObject* TemplateLibrary::AddFromText(std::string name, std::string_view json, DataProblems* problems) {
    DataProblems local;
    DataProblems& out = problems ? *problems : local;
    auto doc = ParseJson(json, name, out);
    if (!doc) return nullptr;
    GameObject* root = ReadTemplateDocument(*holder_, *doc, name, out);
    if (root) loaded_[std::move(name)] = root;
    return root;
}

} // namespace engine
