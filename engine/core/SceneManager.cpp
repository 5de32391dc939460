/*
 * Loads, unloads and looks up scenes, owning the loaded ones in scenes_ and pointing active_ at
 * one of them. LoadScene and UnloadSceneAsync only queue requests; ProcessPending later carries
 * them out in order, reading each file and passing the scene to CompleteLoad, which
 * LoadSceneFromText calls directly. Modules are told at each stage of a scene's life. Name lookups
 * are cached against the hierarchy version and the rename count.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/SceneDocuments.h"
#include "engine/data/SceneReader.h"

#include <algorithm>
#include <filesystem>

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine), documents_(std::make_unique<SceneDocuments>()) {}

std::uint64_t SceneManager::HierarchyVersion() const { return engine_.hierarchyVersion(); }

SceneManager::~SceneManager() = default;

// The name becomes part of a file path, so dots and slashes are refused along with everything else
// outside the set.
bool SceneManager::IsValidSceneName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsValidSceneName(name))
        throw ArgumentOutOfRange("sceneName", "'" + std::string(name) + "' is not a scene name ([A-Za-z0-9_-]+)");
    auto file = engine_.config().dataDir / "scenes" / (std::string(name) + ".json");
    // Checked now so that the caller gets the exception; the contents are read in ProcessPending,
    // where a failure can only be logged.
    if (!std::filesystem::is_regular_file(file))
        throw EngineError("Scene '" + std::string(name) + "' couldn't be loaded: no file " + DisplayPath(file));
    pending_.push_back({Request::Load, std::string(name), mode});
}

void SceneManager::UnloadSceneAsync(std::string_view name) {
    pending_.push_back({Request::Unload, std::string(name), LoadSceneMode::Additive});
}

void SceneManager::ProcessPending() {
    // Requests made by the loads themselves (a scene whose Awake loads another) wait a frame.
    std::deque<Request> now;
    now.swap(pending_);
    for (auto& request : now) {
        if (request.kind == Request::Unload) {
            // A name that is not loaded by now is passed over, and of two scenes sharing a name
            // the one loaded first goes.
            if (Scene* s = GetSceneByName(request.name)) Unload(*s);
            continue;
        }
        auto file = engine_.config().dataDir / "scenes" / (request.name + ".json");
        DataProblems problems;
        auto scene = std::make_unique<Scene>(engine_, request.name);
        // A failed read drops the new scene before CompleteLoad, so even a Single load leaves the
        // present scenes in place.
        if (!documents_->Read(*scene, file, problems)) {
            Log::Error("Scene '{}' was not loaded:\n{}", request.name, FormatProblems(problems));
            continue;
        }
        CompleteLoad(std::move(scene), request.mode);
    }
}

void SceneManager::CompleteLoad(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        UnloadAll();
        engine_.time().levelLoadTime_ = engine_.time().time_;
    }
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    // After a Single load's UnloadAll nothing is active, so the new scene takes over; an additive
    // load keeps the active scene it finds.
    if (!active_) active_ = &s;
    engine_.ForEachModule([&](EngineModule& m) { m.SceneConstructed(engine_, s); });
    // Set between the two module calls: SceneConstructed sees the objects before they are
    // activated, SceneCreated after.
    s.running_ = true;
    Lifecycle::ActivateScene(s);
    engine_.ForEachModule([&](EngineModule& m) { m.SceneCreated(engine_, s); });
    // Walks a copy, since a handler may change the list; one that throws a std::exception is
    // logged and the rest still run.
    auto callbacks = sceneLoaded;
    for (auto& cb : callbacks) {
        try {
            cb(s, mode);
        } catch (const std::exception& e) {
            Log::Error("sceneLoaded handler failed for '{}': {}", s.name(), e.what());
        }
    }
    engine_.MarkHooksDirty();
}

// The scene is running from the start and empty, so the module calls, activation and sceneLoaded
// handlers of CompleteLoad are not used.
Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(engine_, std::move(name));
    Scene& s = *scene;
    s.running_ = true;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = &s;
    return s;
}

Scene& SceneManager::LoadSceneFromText(std::string name, std::string_view json, LoadSceneMode mode) {
    DataProblems problems;
    auto scene = std::make_unique<Scene>(engine_, name);
    // Throws before CompleteLoad, so bad text unloads nothing.
    if (!ReadSceneText(*scene, json, name + ".json", problems)) throw EngineError(FormatProblems(problems));
    Scene& s = *scene;
    CompleteLoad(std::move(scene), mode);
    return s;
}

void SceneManager::Unload(Scene& scene) {
    engine_.ForEachModule([&](EngineModule& m) { m.SceneUnloading(engine_, scene); });
    // Roots one by one, last first, so an OnDestroy that looks at its scene still finds the rest.
    while (!scene.roots_.empty()) Lifecycle::DestroyObjectNow(scene.roots_.back()->gameObject());
    scene.running_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    // Cleared before the erase, which destroys the scene and leaves the reference dangling. The
    // oldest scene left then takes over: with A, B and C loaded and A active, unloading A makes B
    // active.
    if (active_ == &scene) active_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
    engine_.MarkHooksDirty();
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
}

Scene* SceneManager::GetActiveScene() const { return active_; }

void SceneManager::SetActiveScene(Scene& scene) { active_ = &scene; }

Scene& SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) throw ArgumentOutOfRange("index");
    return *scenes_[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

GameObject* SceneManager::FindObjectByName(std::string_view name) const {
    // The answer changes only with the hierarchy's version or a rename, so it is kept until either
    // moves on: effects and sounds look their owner up by name, past ten thousand balls, each time.
    const std::uint64_t version = HierarchyVersion();
    const std::uint64_t renames = GameObject::renameCount();
    auto known = named_.find(name);
    // Version 0 never counts as a match, so the trees are walked each time while it lasts.
    if (version != 0 && known != named_.end() && known->second.version == version &&
        known->second.renames == renames) {
        // Every destroy moves the version on; a gone answer is not expected, but walks again.
        GameObject* o = known->second.found.Get();
        // Index 0 belongs to no object, so it marks a remembered "not found" and nullptr is
        // returned without a walk. Any other index with no object behind it means the target is
        // gone, and the search runs again.
        if (o || known->second.found.Id().index == 0) return o;
    }
    GameObject* found = nullptr;
    for (const auto& s : scenes_) {
        s->Visit(false, [&](const GameObject& o) {
            // Returning false stops the visit, so the first match in hierarchy order wins, with
            // scenes taken in load order.
            if (o.name() == name) found = const_cast<GameObject*>(&o);
            return !found;
        });
        if (found) break;
    }
    // A few names are asked for over and over; a caller making up names must not grow this for good.
    if (known == named_.end()) {
        // Clearing invalidates no iterator in use, as known is end() here and the emplace sets it
        // afresh. With 256 names held, the next new one empties the map and becomes its only
        // entry.
        if (named_.size() >= 256) named_.clear();
        known = named_.emplace(std::string(name), Named{}).first;
    }
    known->second = {version, renames, Ref<GameObject>(found)};
    return found;
}

} // namespace engine
