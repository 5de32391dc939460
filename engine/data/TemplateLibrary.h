#pragma once
// Templates (prefabs): object trees read from assets/prefabs/NAME.json, kept outside every running
// scene, cloned with Engine::Instantiate.
#include "engine/data/DataProblems.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Loads each template once, on first use, from prefabs/NAME.json or else levels/NAME.json; its
/// objects never run.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary();

    /// The root of template `name`, loading it when needed; nullptr (and the reasons in
    /// `problems`) when the name is invalid, the file missing or its data bad.
    GameObject* Get(std::string_view name, DataProblems* problems = nullptr);
    /// Registers a template built in code (tests, tools) under `name` from JSON text.
    GameObject* AddFromText(std::string name, std::string_view json, DataProblems* problems = nullptr);
    /// The holder scene of every template's objects.
    Scene& holder() { return *holder_; }

private:
    Engine& engine_;
    std::unique_ptr<Scene> holder_;
    std::map<std::string, GameObject*, std::less<>> loaded_;  // roots in holder_, which owns them
    std::set<std::string, std::less<>> loading_;              // guards templates that name themselves
};

} // namespace engine
