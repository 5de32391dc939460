#pragma once
// SceneManager: loads, unloads and searches the scenes of the running game.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class SceneDocuments;

enum class LoadSceneMode { Single, Additive };

/// Data files name the load modes "Single" and "Additive".
template <> struct EnumTraits<LoadSceneMode> {
    static constexpr std::pair<std::string_view, LoadSceneMode> members[] = {
        {"Single", LoadSceneMode::Single},
        {"Additive", LoadSceneMode::Additive},
    };
};

/// Loaded scenes in load order; requests complete at the next frame's scene step.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Asks for scene `name` (assets/scenes/NAME.json) to be loaded at the next scene step,
    /// replacing every loaded scene (Single) or beside them (Additive).
    /// ArgumentOutOfRange for a name that is not [A-Za-z0-9_-]+; EngineError when there is no such file.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Asks for the loaded scene `name` to be unloaded at the next scene step; nothing if not loaded.
    void UnloadSceneAsync(std::string_view name);
    /// Runs the requested loads and unloads (frame step 2).
    void ProcessPending();
    /// True when a load or unload waits for the next scene step.
    bool HasPending() const { return !pending_.empty(); }

    /// Creates an empty running scene beside the loaded ones (for code-built worlds and tests).
    Scene& CreateScene(std::string name);
    /// Builds a running scene from JSON text now (tests and tools); bad data throws EngineError
    /// listing the problems. The creation steps run before this returns.
    Scene& LoadSceneFromText(std::string name, std::string_view json, LoadSceneMode mode = LoadSceneMode::Additive);

    /// The scene new objects go to; the first loaded scene unless set.
    Scene* GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int index) const;
    /// The loaded scene of exactly this name, or nullptr.
    Scene* GetSceneByName(std::string_view name) const;
    /// True when a scene of exactly this name is loaded.
    bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }

    /// The first active object named `name` across loaded scenes (load order, then hierarchy
    /// order, depth first), or nullptr.
    GameObject* FindObjectByName(std::string_view name) const;
    /// First component of type T in the loaded scenes.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        for (const auto& s : scenes_) {
            s->Visit(includeInactive, [&](const GameObject& o) { found = o.GetComponent<T>(); return !found; });
            if (found) break;
        }
        return found;
    }
    /// Every component of type T in the loaded scenes, in load and hierarchy order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        // The answer changes only with the hierarchy's version, so the walk over every object
        // (ten thousand balls among them) is kept until the version moves on.
        const std::uint64_t version = HierarchyVersion();
        Found& found = found_[{std::type_index(typeid(T)), includeInactive}];
        auto walk = [&] {
            found.items.clear();
            for (const auto& s : scenes_)
                s->Visit(includeInactive, [&](const GameObject& o) {
                    for (T* t : o.GetComponents<T>()) found.items.emplace_back(const_cast<Object*>(static_cast<const Object*>(t)));
                    return true;
                });
            found.version = version;
        };
        if (version == 0 || found.version != version) walk();
        std::vector<T*> out;
        out.reserve(found.items.size());
        for (const Ref<Object>& item : found.items) {
            Object* o = item.Get();
            if (!o) {
                // Every destroy moves the version on, so this is not expected; a fresh walk
                // is the answer all the same.
                walk();
                out.clear();
                for (const Ref<Object>& fresh : found.items) out.push_back(static_cast<T*>(fresh.Get()));
                return out;
            }
            out.push_back(static_cast<T*>(o));
        }
        return out;
    }

    /// Called after each load completes (after the creation steps and the modules' SceneCreated).
    std::vector<std::function<void(Scene&, LoadSceneMode)>> sceneLoaded;

    /// Unloads every scene now (shutdown, tests).
    void UnloadAll();

    /// True when `name` is a valid scene name ([A-Za-z0-9_-]+).
    static bool IsValidSceneName(std::string_view name);

private:
    /// One FindObjectsOfType answer and the hierarchy version it belongs to.
    struct Found {
        std::uint64_t version = 0;
        std::vector<Ref<Object>> items;
    };
    std::uint64_t HierarchyVersion() const;
    /// One FindObjectByName answer (possibly none), the hierarchy version and the rename count it belongs to.
    struct Named {
        std::uint64_t version = 0;
        std::uint64_t renames = 0;
        Ref<GameObject> found;
    };

    struct Request {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
    };
    void Unload(Scene& scene);
    void CompleteLoad(std::unique_ptr<Scene> scene, LoadSceneMode mode);

    Engine& engine_;
    std::unique_ptr<SceneDocuments> documents_;  // the scene files read so far, parsed
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::deque<Request> pending_;
    Scene* active_ = nullptr;  // one of scenes_, cleared when it unloads
    mutable std::map<std::pair<std::type_index, bool>, Found> found_;  // by type and includeInactive
    mutable std::map<std::string, Named, std::less<>> named_;           // by the name asked for
};

} // namespace engine
