#pragma once
// Engine: the frame loop and everything it owns (scenes, templates, time, modules).
#include "engine/core/AppFocus.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class TemplateLibrary;

/// How an engine is set up.
struct EngineConfig {
    std::filesystem::path dataDir = "assets";  // scenes/, prefabs/, levels/, project.json
    std::uint64_t seed = 0;
    bool headless = true;
};

/// One running game: the frame loop over loaded scenes and the engine modules.
/// One engine exists at a time; Current() reaches it from code with no object at hand.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine. InvalidOperation when there is none.
    static Engine& Current();
    /// The live engine, or nullptr.
    static Engine* TryCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& sceneManager() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }
    Layers& layers() { return layers_; }
    /// The window's focus as last reported (always focused headless unless a test says otherwise).
    AppFocus& focus() { return focus_; }
    const AppFocus& focus() const { return focus_; }
    /// The parsed project.json of the data folder (an empty object when it is missing or unreadable);
    /// each layer reads and checks its own section.
    const nlohmann::json& projectSettings() const { return *project_; }

    /// Runs one frame of `unscaledDeltaTime` real seconds (see the frame order in Engine.cpp).
    void Step(float unscaledDeltaTime);

    /// Adds a module; its phases run after those of the modules added before it.
    template <class T> T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back({typeid(T), std::move(module)});
        return ref;
    }
    /// The module of type T, or nullptr.
    template <class T> T* FindModule() const {
        // The same type_info object first: comparing unequal types by name costs a strcmp per
        // module, and physics components look their module up each time they are enabled.
        for (const auto& m : modules_)
            if (m.type.name() == typeid(T).name()) return static_cast<T*>(m.module.get());
        for (const auto& m : modules_)
            if (m.type == typeid(T)) return static_cast<T*>(m.module.get());
        return nullptr;
    }
    /// The module of type T; InvalidOperation when it was not added.
    template <class T> T& GetModule() const {
        if (T* m = FindModule<T>()) return *m;
        ThrowMissingModule(typeid(T).name());
    }

    /// A deep copy of `original` (a live object or a template root) placed under `parent` (nullptr:
    /// a root of the active scene). References inside the copied tree point at the copies.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// As above, then placed at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// A new empty object in the active scene.
    GameObject& CreateObject(std::string name);

    /// Asks the main loop to stop after this frame with `exitCode`.
    void Quit(int exitCode = 0) { quitRequested_ = true; exitCode_ = exitCode; }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    /// Calls every module's phase `fn` (internal to the engine and its modules).
    template <class F> void ForEachModule(F&& fn) {
        for (std::size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i].module);
    }
    /// The hook lists must be rebuilt before the next phase (components or hierarchy changed).
    void MarkHooksDirty();
    /// Changes whenever objects or components are added, removed, activated, deactivated or moved
    /// in the hierarchy; never repeats within the process, across engines too. Caches of what
    /// the scenes hold compare it.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    /// Queues an object or component for removal at the end of the frame.
    void QueueDestroy(Object& object);
    /// Removes everything queued for destruction now.
    void FlushDestroyed();

private:
    [[noreturn]] static void ThrowMissingModule(const char* type);
    void RebuildHookLists();
    void RunStarts();
    template <class F> void RunHook(std::vector<Ref<Component>>& list, const char* hook, F&& call);

    struct ModuleSlot {
        std::type_index type;
        std::unique_ptr<EngineModule> module;
    };

    EngineConfig config_;
    Time time_;
    Layers layers_;
    AppFocus focus_;
    std::unique_ptr<nlohmann::json> project_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<ModuleSlot> modules_;

    bool hooksDirty_ = true;
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<Ref<Component>> updateList_, fixedList_, lateList_, startList_;
    std::vector<ObjectId> destroyQueue_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace engine
