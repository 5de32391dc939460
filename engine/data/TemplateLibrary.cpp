#include "engine/data/TemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/data/PlainJson.h"
#include "engine/data/SceneReader.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine)
    : engine_(engine), holder_(std::make_unique<Scene>(engine, "Templates", true)) {}

TemplateLibrary::~TemplateLibrary() { FreeDocument(lastLevel_); }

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
    // Each loaded template may load the next one: a long chain would run the reader out of stack.
    if (chain_.size() > static_cast<std::size_t>(MAX_TEMPLATE_DEPTH)) {
        std::string chain;
        for (const auto& step : chain_) chain += (chain.empty() ? "" : " -> ") + step;
        out.push_back({std::string(name), "", std::string(TOO_DEEP_TEMPLATES) + chain});
        return nullptr;
    }
    std::filesystem::path file;
    if (!FileOf(name, file, out)) return nullptr;
    const std::string shown = DisplayPath(file);
    auto doc = ReadJsonFile(file, shown, out);
    if (!doc) return nullptr;
    loading_.insert(std::string(name));
    GameObject* root = ReadTemplateDocument(*holder_, *doc, shown, out);
    loading_.erase(loading_.find(name));
    // A level's document is the biggest there is, and freeing it costs a tenth of the level's
    // load: it waits for the next level's, or the end. Others go at once.
    if (file.parent_path().filename() == "levels") std::swap(*doc, lastLevel_);
    FreeDocument(*doc);
    if (!root) return nullptr;
    loaded_.emplace(std::string(name), root);
    return root;
}

bool TemplateLibrary::FileOf(std::string_view name, std::filesystem::path& file, DataProblems& out) const {
    // A level names sixteen track pieces, a collection twenty levels: each name's file is
    // looked for once, not at every mention (two file system calls each for a level).
    if (auto it = files_.find(name); it != files_.end()) {
        file = it->second;
        return true;
    }
    // Templates live in prefabs/; level templates (and their collection) in levels/.
    const auto& data = engine_.config().dataDir;
    std::string fileName = std::string(name) + ".json";
    // What both folders held at the first look answers for most names in one step; a name they
    // did not hold (a file written since, or none at all) is looked for on disk as before.
    static constexpr const char* FOLDERS[] = {"prefabs", "levels"};
    if (!listed_) {
        listed_ = true;
        // Names only: the path of the one file a name wants is put together when it is asked for.
        for (int folder = 0; folder < 2; ++folder) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(data / FOLDERS[folder], ec), end; !ec && it != end;
                 it.increment(ec)) {
                const std::string& entry = it->path().native();
                std::size_t slash = entry.find_last_of('/');
                std::string_view leaf = std::string_view(entry).substr(slash == std::string::npos ? 0 : slash + 1);
                if (leaf.size() > 5 && leaf.ends_with(".json") && it->is_regular_file(ec))
                    listing_.emplace(std::string(leaf.substr(0, leaf.size() - 5)), folder);
            }
        }
    }
    if (auto it = listing_.find(name); it != listing_.end()) {
        file = data / FOLDERS[it->second] / fileName;
        files_.emplace(std::string(name), file);
        return true;
    }
    file = data / "prefabs" / fileName;
    if (!std::filesystem::is_regular_file(file)) file = data / "levels" / fileName;
    if (!std::filesystem::is_regular_file(file)) {
        out.push_back({DisplayPath(data / "prefabs" / fileName), "", "no such template file (nor in levels/)"});
        return false;
    }
    files_.emplace(std::string(name), file);
    return true;
}

bool TemplateLibrary::Exists(std::string_view name, DataProblems* problems) const {
    DataProblems local;
    DataProblems& out = problems ? *problems : local;
    if (IsLoaded(name)) return true;
    if (!SceneManager::IsValidSceneName(name)) {
        out.push_back({std::string(name), "", "not a template name ([A-Za-z0-9_-]+)"});
        return false;
    }
    std::filesystem::path file;
    return FileOf(name, file, out);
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
