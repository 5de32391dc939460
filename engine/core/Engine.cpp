#include "engine/core/Engine.h"

#include "engine/core/Errors.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Clone.h"
#include "engine/data/SceneReader.h"
#include "engine/data/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current) throw InvalidOperation("an engine is already running");
    current = this;
    Random::InitState(config_.seed);
    project_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    auto project = config_.dataDir / "project.json";
    if (std::filesystem::exists(project)) {
        DataProblems problems;
        layers_.Load(project, problems);
        for (const auto& p : problems) Log::Error("{}", p.ToString());
        DataProblems again;  // the same problems as above; reported once
        if (auto doc = ReadJsonFile(project, again); doc && doc->is_object()) *project_ = std::move(*doc);
    }
    MarkHooksDirty();
    templates_ = std::make_unique<TemplateLibrary>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    ForEachModule([this](EngineModule& m) { m.Shutdown(*this); });
    scenes_->UnloadAll();
    FlushDestroyed();
    templates_.reset();
    scenes_.reset();
    // Modules go last, newest first: scenes may have called into them while unloading.
    while (!modules_.empty()) modules_.pop_back();
    current = nullptr;
}

void Engine::MarkHooksDirty() {
    static std::uint64_t versions = 0;  // process-wide, so a new engine never meets an old number
    hooksDirty_ = true;
    hierarchyVersion_ = ++versions;
}

Engine& Engine::Current() {
    if (!current) throw InvalidOperation("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::ThrowMissingModule(const char* type) {
    throw InvalidOperation(std::string("the engine has no module ") + type);
}

// One frame:
//  1 input, 2 scene loads and unloads, 3 Start, 4 fixed steps (FixedUpdate, physics, contacts),
//  5 Update, 6 routines/tweens/tasks (modules), 7 LateUpdate, 8 render, 9 end of frame and destroys.
void Engine::Step(float unscaledDeltaTime) {
    Time& t = time_;
    ++t.frameCount_;
    t.unscaledDeltaTime_ = std::max(0.0f, unscaledDeltaTime);
    t.deltaTime_ = std::min(t.unscaledDeltaTime_, t.maximumDeltaTime_) * t.timeScale_;
    t.unscaledTime_ += t.unscaledDeltaTime_;
    t.time_ += t.deltaTime_;

    ForEachModule([this](EngineModule& m) { m.Input(*this); });
    scenes_->ProcessPending();

    RunStarts();

    t.fixedAccumulator_ += t.deltaTime_;
    // A small tolerance keeps 0.04 s from giving one step through rounding.
    while (t.fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime_) {
        t.fixedAccumulator_ -= t.fixedDeltaTime_;
        t.fixedTime_ += t.fixedDeltaTime_;
        t.inFixedStep_ = true;
        if (hooksDirty_) RebuildHookLists();
        RunHook(fixedList_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        ForEachModule([this](EngineModule& m) { m.FixedStep(*this, time_.fixedDeltaTime_); });
        t.inFixedStep_ = false;
        // Components made during the step start before their first Update.
        RunStarts();
    }
    if (t.fixedAccumulator_ < 0) t.fixedAccumulator_ = 0;

    if (hooksDirty_) RebuildHookLists();
    RunHook(updateList_, "Update", [](Component& c) { c.Update(); });
    ForEachModule([this](EngineModule& m) { m.AfterUpdate(*this); });
    if (hooksDirty_) RebuildHookLists();
    RunHook(lateList_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    if (!config_.headless) ForEachModule([this](EngineModule& m) { m.Render(*this); });
    ForEachModule([this](EngineModule& m) { m.EndOfFrame(*this); });
    FlushDestroyed();
}

void Engine::RebuildHookLists() {
    hooksDirty_ = false;
    // Sorted by execution order with the order beside each component: comparing through the
    // handles cost a table lookup per comparison, and a scene load rebuilds these lists often.
    struct Keyed {
        int order;
        Component* component;
    };
    // Kept from one rebuild to the next for their capacity.
    thread_local std::vector<Keyed> update, fixed, late, start;
    for (auto* keyed : {&update, &fixed, &late, &start}) keyed->clear();
    for (int i = 0; i < scenes_->sceneCount(); ++i) {
        scenes_->GetSceneAt(i).Visit(false, [&](const GameObject& o) {
            for (const auto& c : o.components()) {
                if (!c->enabled() || !c->awoken()) continue;
                const TypeInfo& type = c->Type();
                const HookMask& h = type.hooks;
                Keyed k{type.executionOrder, c.get()};
                if (!c->started()) start.push_back(k);
                if (h.update) update.push_back(k);
                if (h.fixedUpdate) fixed.push_back(k);
                if (h.lateUpdate) late.push_back(k);
            }
            return true;
        });
    }
    auto byOrder = [](const Keyed& a, const Keyed& b) { return a.order < b.order; };
    auto fill = [&](std::vector<Keyed>& keyed, std::vector<Ref<Component>>& list) {
        if (!std::is_sorted(keyed.begin(), keyed.end(), byOrder)) std::stable_sort(keyed.begin(), keyed.end(), byOrder);
        list.clear();
        list.reserve(keyed.size());
        for (const Keyed& k : keyed) list.emplace_back(k.component);
    };
    fill(update, updateList_);
    fill(fixed, fixedList_);
    fill(late, lateList_);
    fill(start, startList_);
}

void Engine::RunStarts() {
    if (hooksDirty_) RebuildHookLists();
    if (startList_.empty()) return;
    auto list = std::move(startList_);
    startList_.clear();
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Lifecycle::SafeCall(*c, "Start", [c] { c->Start(); });
    }
    // Anything not started yet (disabled since) will be found again at the next rebuild.
}

template <class F> void Engine::RunHook(std::vector<Ref<Component>>& list, const char* hook, F&& call) {
    // The list is a snapshot: components added meanwhile wait for the next frame.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i].Get();
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        Lifecycle::SafeCall(*c, hook, [&] { call(*c); });
    }
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : scenes_->GetActiveScene();
    if (!scene) throw InvalidOperation("Instantiate: no scene is loaded");
    return CloneTree(original, *scene, parent);
}

GameObject& Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : scenes_->GetActiveScene();
    if (!scene) throw InvalidOperation("Instantiate: no scene is loaded");
    return CloneTree(original, *scene, parent, &position, &rotation);
}

GameObject& Engine::CreateObject(std::string name) {
    Scene* scene = scenes_->GetActiveScene();
    if (!scene) scene = &scenes_->CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

void Engine::QueueDestroy(Object& object) { destroyQueue_.push_back(object.Id()); }

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; bounded so a cycle of respawns cannot hang the frame.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = ObjectTable::Instance().Find(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) Lifecycle::DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) Lifecycle::DestroyComponentNow(*c);
        }
    }
}

} // namespace engine
