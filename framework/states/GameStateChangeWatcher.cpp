#include "framework/states/GameStateChangeWatcher.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/responses/StateResponses.h"

#include <algorithm>

namespace Orvane::GameStateManagement {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using Targets = std::vector<Ref<Component>>;
using namespace Responses;

// Handles, not pointers: a response may destroy another component while being called.
template <class I> Targets OnObject(const GameObject& object) {
    Targets out;
    for (const auto& c : object.components())
        if (dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
    return out;
}

template <class I> Targets InTree(const GameObject& object) {
    Targets out;
    object.VisitTree(false, [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
        return true;
    });
    return out;
}

template <class I> void CallEach(const Targets& targets, void (I::*operation)()) {
    for (const auto& ref : targets)
        if (auto* target = dynamic_cast<I*>(ref.Get())) (target->*operation)();
}

} // namespace

bool GameStateChangeWatcher::IsValidState(GameState state) const {
    return states && std::find(states->begin(), states->end(), state) != states->end();
}

void GameStateChangeWatcher::Awake() {
    MediatorMonoBehaviour::Awake();

    if (copyToChildren) {
        for (GameStateChangeWatcher* w : gameObject().GetComponentsInChildren<GameStateChangeWatcher>(false))
            if (!w->nonOverridable) w->states = states;
    }

    GameStateManager* manager = GameStateManager::instance();
    if (!manager)
        throw engine::InvalidOperation("no GameStateManager exists yet: the manager must be created before the watchers");
    manager->onEnter += {*this, &GameStateChangeWatcher::OnStateChange};
    manager->onExitStart += {*this, &GameStateChangeWatcher::OnExitStart};
    manager->onExit += {*this, &GameStateChangeWatcher::OnStateChange};
    if (IsValidState(manager->currentState()._())) {
        inThisState = true;
        Enter();
    }
}

void GameStateChangeWatcher::OnDestroy() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) return;
    manager->onEnter -= {*this, &GameStateChangeWatcher::OnStateChange};
    manager->onExitStart -= {*this, &GameStateChangeWatcher::OnExitStart};
    manager->onExit -= {*this, &GameStateChangeWatcher::OnStateChange};
}

void GameStateChangeWatcher::OnExitStart(GameState, GameState) {
    // Every change starts an exit for a watcher in its state, even one valid in the new state too.
    if (inThisState) ExitStart();
}

void GameStateChangeWatcher::OnStateChange(GameState a, GameState) {
    bool valid = IsValidState(a);
    if (valid && !inThisState) {
        inThisState = true;
        Enter();
    } else if (!valid && inThisState) {
        Exit();
        inThisState = false;
    }
}

void GameStateChangeWatcher::Enter() { CallEach(OnObject<IGameStateEnterResponse>(gameObject()), &IGameStateEnterResponse::OnGameStateEnter); }

void GameStateChangeWatcher::ExitStart() {
    CallEach(OnObject<IGameStateExitStartResponse>(gameObject()), &IGameStateExitStartResponse::OnGameStateExitStart);
}

void GameStateChangeWatcher::Exit() { CallEach(OnObject<IGameStateExitResponse>(gameObject()), &IGameStateExitResponse::OnGameStateExit); }

std::vector<Ref<Component>> GameStateChangeWatcher::Updatables() {
    if (cacheUpdatables) return *(updatables = OnObject<IGameStateUpdateResponse>(gameObject()));
    if (updatables) return *updatables;
    return InTree<IGameStateUpdateResponse>(gameObject());
}

std::vector<Ref<Component>> GameStateChangeWatcher::FixedUpdatables() {
    if (cacheUpdatables) return *(fixedUpdatables = OnObject<IGameStateFixedUpdateResponse>(gameObject()));
    if (fixedUpdatables) return *fixedUpdatables;
    return InTree<IGameStateFixedUpdateResponse>(gameObject());
}

void GameStateChangeWatcher::Update() {
    if (inThisState) CallEach(Updatables(), &IGameStateUpdateResponse::OnGameStateUpdate);
}

void GameStateChangeWatcher::FixedUpdate() {
    if (inThisState) CallEach(FixedUpdatables(), &IGameStateFixedUpdateResponse::OnGameStateFixedUpdate);
}

} // namespace Orvane::GameStateManagement
