#include "engine/data/TemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/data/PlainJson.h"
#include "engine/data/SceneReader.h"

#include <algorithm>
#include <utility>

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine)
    : engine_(engine), holder_(std::make_unique<Scene>(engine, "Templates", true)) {}

TemplateLibrary::~TemplateLibrary() = default;

GameObject* TemplateLibrary::Get(std::string_view name, DataProblems* problems) {
    DataProblems local;
    DataProblems& out = problems ? *problems : local;
    const std::size_t depth = chain_.size();
    const auto known = below_.find(name);
    const int below = known == below_.end() ? -1 : known->second;  // -1: never read
    auto tooDeep = [&](int links) { return depth + static_cast<std::size_t>(links) > static_cast<std::size_t>(MAX_TEMPLATE_DEPTH); };
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        const int links = std::max(below, 0);
        Reached(links);
        if (tooDeep(links)) {
            TooDeep(name, links, true, out);
            return nullptr;
        }
        return it->second;
    }
    if (!SceneManager::IsValidSceneName(name)) {
        out.push_back({std::string(name), "", "not a template name ([A-Za-z0-9_-]+)"});
        return nullptr;
    }
    if (loading_.count(name)) {
        out.push_back({std::string(name), "", "the template contains itself"});
        return nullptr;
    }
    // Each loaded template may load the next one: a long chain would run the reader out of stack.
    // What an earlier read found under this one may tell already that it cannot be followed here.
    if (below >= 0 && tooDeep(below)) {
        Reached(below);
        TooDeep(name, below, false, out);
        return nullptr;
    }
    if (tooDeep(0)) {
        if (farEnd_.empty()) farEnd_ = std::string(name);
        Reached(0);
        TooDeep(name, 0, false, out);
        return nullptr;
    }
    std::filesystem::path file;
    if (!FileOf(name, file, out)) return nullptr;
    const std::string shown = DisplayPath(file);
    auto doc = ReadJsonFile(file, shown, out);
    if (!doc) return nullptr;
    loading_.insert(std::string(name));
    reading_.push_back(0);
    const std::size_t roots = holder_->roots().size();
    GameObject* root = ReadTemplateDocument(*holder_, *doc, shown, out);
    FreeDocument(*doc);
    const int found = reading_.back();
    reading_.pop_back();
    loading_.erase(loading_.find(name));
    int& links = below_.try_emplace(std::string(name), 0).first->second;
    links = std::max(links, found);
    Reached(found);
    if (!root) {
        // What could be built of it is of no use to anyone; a long chain read again and again would
        // pile it up. Its root is the first one the read made (templates it named come after).
        if (holder_->roots().size() > roots) DestroyImmediate(holder_->roots()[roots]->gameObject());
    } else {
        loaded_.emplace(std::string(name), root);
    }
    if (chain_.empty() && reading_.empty()) SettleFarEnd();
    return root;
}

GameObject* TemplateLibrary::Follow(std::string_view name, std::string step, DataProblems& problems) {
    chain_.push_back(std::move(step));
    GameObject* root = Get(name, &problems);
    chain_.pop_back();
    if (chain_.empty() && reading_.empty()) SettleFarEnd();
    return root;
}

void TemplateLibrary::TooDeep(std::string_view name, int below, bool exact, DataProblems& out) const {
    std::string chain;
    for (const auto& step : chain_)
        if (!step.empty()) chain += (chain.empty() ? "" : " -> ") + step;
    if (below > 0)
        chain += " -> \"" + std::string(name) + "\" names templates " + (exact ? "" : "at least ") + std::to_string(below) +
                 " levels deep";
    out.push_back({std::string(name), "", std::string(TOO_DEEP_TEMPLATES) + chain});
}

void TemplateLibrary::Reached(int below) {
    if (!reading_.empty()) reading_.back() = std::max(reading_.back(), below + 1);
}

void TemplateLibrary::SettleFarEnd() {
    // The file that named the chain has its problem already. Reading on from the cut, in runs the
    // bound allows, to the chain's real end teaches every template of it how much lies under it: a
    // later file naming one learns within a run that it is too deep, rather than walking the chain
    // anew, so a chain costs a few reads per template however long it is and however many name it.
    while (!farEnd_.empty()) {
        const std::string end = std::exchange(farEnd_, {});
        DataProblems ignored;
        chain_.emplace_back();  // as a field names it: the first link of a chain
        Get(end, &ignored);
        chain_.pop_back();
    }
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
    if (!listed_) {
        listed_ = true;
        for (const char* folder : {"prefabs", "levels"}) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(data / folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().extension() == ".json" && it->is_regular_file(ec))
                    listing_.emplace(it->path().stem().string(), it->path());
        }
    }
    if (auto it = listing_.find(name); it != listing_.end()) {
        file = it->second;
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
    reading_.push_back(0);
    GameObject* root = ReadTemplateDocument(*holder_, *doc, name, out);
    const int found = reading_.back();
    reading_.pop_back();
    if (root) {
        below_[name] = found;
        loaded_[std::move(name)] = root;
    }
    if (chain_.empty() && reading_.empty()) SettleFarEnd();
    return root;
}

} // namespace engine
