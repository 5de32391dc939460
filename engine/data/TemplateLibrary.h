#pragma once
// Templates (prefabs): object trees read from assets/prefabs/NAME.json, kept outside every running
// scene, cloned with Engine::Instantiate.
#include "engine/data/DataProblems.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Deepest chain of templates whose fields name further templates, like the nesting of objects.
inline constexpr int MAX_TEMPLATE_DEPTH = 64;
/// How the problem of a chain deeper than MAX_TEMPLATE_DEPTH begins; it is passed up unwrapped.
inline constexpr std::string_view TOO_DEEP_TEMPLATES = "templates name templates deeper than 64 levels: ";

class Engine;
class GameObject;
class Scene;

/// Loads each template once, on first use, from prefabs/NAME.json or else levels/NAME.json (which
/// of the two is decided at the name's first mention); its objects never run. Templates named by a template's fields wait for their own first use
/// (TemplateRoot) unless references are eager.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary();

    /// The root of template `name`, loading it when needed; nullptr (and the reasons in
    /// `problems`) when the name is invalid, the file missing or its data bad.
    GameObject* Get(std::string_view name, DataProblems* problems = nullptr);
    /// Registers a template built in code (tests, tools) under `name` from JSON text.
    GameObject* AddFromText(std::string name, std::string_view json, DataProblems* problems = nullptr);
    /// True when `name` is loaded already (a reference to it resolves at once).
    bool IsLoaded(std::string_view name) const { return loaded_.find(name) != loaded_.end(); }
    /// True when `name` is loaded or has a file to load it from; otherwise false, and the
    /// reason in `problems`, as Get would give it.
    bool Exists(std::string_view name, DataProblems* problems = nullptr) const;
    /// Whether templates named in data are loaded (and checked) as the name is read, rather than
    /// on first use: a check of every data file wants every fault now. Off by default.
    bool EagerReferences() const { return eager_; }
    void SetEagerReferences(bool eager) { eager_ = eager; }
    /// The holder scene of every template's objects.
    Scene& holder() { return *holder_; }
    /// Notes one reference being followed ("FILE: PATH names \"NAME\""), the next link of the chain
    /// a too-deep load reports; every Enter is matched by a Leave.
    void EnterReference(std::string step) { chain_.push_back(std::move(step)); }
    void LeaveReference() { chain_.pop_back(); }

private:
    /// The file template `name` loads from; false (and why, in `out`) when there is none.
    bool FileOf(std::string_view name, std::filesystem::path& file, DataProblems& out) const;

    Engine& engine_;
    std::unique_ptr<Scene> holder_;
    std::map<std::string, GameObject*, std::less<>> loaded_;  // roots in holder_, which owns them
    std::set<std::string, std::less<>> loading_;              // guards templates that name themselves
    std::vector<std::string> chain_;                          // the references being followed, outermost first
    // Where each name's file was found; a name not found is looked for again at its next mention.
    mutable std::map<std::string, std::filesystem::path, std::less<>> files_;
    // The templates of prefabs/ (0) and then levels/ (1), by name (prefabs/ wins a name in both),
    // read at the first look.
    mutable std::map<std::string, int, std::less<>> listing_;
    mutable bool listed_ = false;
    bool eager_ = false;
    nlohmann::json lastLevel_;  // the document of the last template read from levels/, freed with the next one

};

} // namespace engine
