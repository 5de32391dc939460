#pragma once
// Templates (prefabs): object trees read from assets/prefabs/NAME.json, kept outside every running
// scene, cloned with Engine::Instantiate.
#include "engine/data/DataProblems.h"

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
    /// Get for a template named by a field: `step` ("FILE: PATH names \"NAME\"") is the link of the
    /// chain that a too-deep load reports. The problems go to `problems`.
    GameObject* Follow(std::string_view name, std::string step, DataProblems& problems);

private:
    /// The file template `name` loads from; false (and why, in `out`) when there is none.
    bool FileOf(std::string_view name, std::filesystem::path& file, DataProblems& out) const;
    /// The problem of a chain too deep to follow `name` at: the chain so far, and `below` (when
    /// above 0) the links known to follow it; `exact` when that is all of them.
    void TooDeep(std::string_view name, int below, bool exact, DataProblems& out) const;
    /// A template named by the one being read has `below` links of templates under it.
    void Reached(int below);
    /// Reads on from where the bound cut a chain, once nothing is being read.
    void SettleFarEnd();

    Engine& engine_;
    std::unique_ptr<Scene> holder_;
    std::map<std::string, GameObject*, std::less<>> loaded_;  // roots in holder_, which owns them
    std::set<std::string, std::less<>> loading_;              // guards templates that name themselves
    std::vector<std::string> chain_;                          // the references being followed, outermost first
    // Links of templates naming templates found under each template read: all of them for a loaded
    // one, at least these for one that failed. A template is too deep to follow wherever the chain
    // so far and these pass the bound.
    std::map<std::string, int, std::less<>> below_;
    std::vector<int> reading_;  // the deepest links found so far under each template being read, innermost last
    std::string farEnd_;        // the first template never read that the bound cut a chain at
    // Where each name's file was found; a name not found is looked for again at its next mention.
    mutable std::map<std::string, std::filesystem::path, std::less<>> files_;
    // The templates of prefabs/ and then levels/ (prefabs/ wins a name in both), read at the first look.
    mutable std::map<std::string, std::filesystem::path, std::less<>> listing_;
    mutable bool listed_ = false;
    bool eager_ = false;
};

} // namespace engine
