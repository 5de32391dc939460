/*
 * Turns the manager's state notifications into calls on the response components of the watcher's
 * object, with one in-state flag deciding what gets through. Awake subscribes to the manager's
 * three events and enters at once when the current state is listed; later notifications compare
 * the flag with the list and act only when the two disagree. The manager has to be created first,
 * because its own Awake replaces the event objects and would lose handlers added earlier.
 */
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
// Collecting refills `out` in place: forwarding runs every frame and physics step, and reusing
// the storage keeps it from allocating.
template <class I> void CollectOnObject(const GameObject& object, Targets& out) {
    out.clear();
    for (const auto& c : object.components())
        if (dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
}

template <class I> Targets OnObject(const GameObject& object) {
    Targets out;
    CollectOnObject<I>(object, out);
    return out;
}

template <class I> void CollectInTree(const GameObject& object, Targets& out) {
    out.clear();
    object.VisitTree(false, [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
        return true;
    });
}

// The list holds components, so each is cast to the interface again. One destroyed by an earlier
// response yields null, and the cast of null skips it.
template <class I> void CallEach(const Targets& targets, void (I::*operation)()) {
    for (const auto& ref : targets)
        if (auto* target = dynamic_cast<I*>(ref.Get())) (target->*operation)();
}

// Forwards to targets held by `watcher` itself: should a target destroy the watcher at once,
// the list goes with it, so the walk stops before reading it again.
template <class I>
void ForwardEach(const GameStateChangeWatcher& watcher, const Targets& targets, void (I::*operation)()) {
    Ref<const GameStateChangeWatcher> alive(&watcher);
    for (std::size_t i = 0; alive && i < targets.size(); ++i)
        if (auto* target = dynamic_cast<I*>(targets[i].Get())) (target->*operation)();
}

} // namespace

bool GameStateChangeWatcher::IsValidState(GameState state) const {
    return states && std::find(states->begin(), states->end(), state) != states->end();
}

void GameStateChangeWatcher::Awake() {
    MediatorMonoBehaviour::Awake();

    // The pointer is shared rather than the contents copied: an edit to the list shows in every
    // watcher holding it, while SetValidStates on one of them detaches only that one.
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
    // During the hide wait the current state is still the one being left, so a watcher created
    // then enters for that state.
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

// Handles both onExit, where `a` is the state left, and onEnter, where it is the new one. With
// only GAME__PLAYING listed, a change to SHOP first brings onExit(GAME__PLAYING): valid and
// already in, so nothing happens. Then onEnter(SHOP) is not valid, and only now does Exit run.
void GameStateChangeWatcher::OnStateChange(GameState a, GameState) {
    bool valid = IsValidState(a);
    if (valid && !inThisState) {
        inThisState = true;
        Enter();
    } else if (!valid && inThisState) {
        // The flag drops after the responses have run, so one that asks InState during its exit
        // still gets true.
        Exit();
        inThisState = false;
    }
}

void GameStateChangeWatcher::Enter() { CallEach(OnObject<IGameStateEnterResponse>(gameObject()), &IGameStateEnterResponse::OnGameStateEnter); }

void GameStateChangeWatcher::ExitStart() {
    CallEach(OnObject<IGameStateExitStartResponse>(gameObject()), &IGameStateExitStartResponse::OnGameStateExitStart);
}

void GameStateChangeWatcher::Exit() { CallEach(OnObject<IGameStateExitResponse>(gameObject()), &IGameStateExitResponse::OnGameStateExit); }

// With cacheUpdatables set, only the own object is searched, afresh on each call. With it clear, a
// list already present in `updatables` is returned without a new search, and only otherwise is the
// tree walked.
const std::vector<Ref<Component>>& GameStateChangeWatcher::Updatables() {
    if (cacheUpdatables) {
        if (!updatables) updatables.emplace();
        CollectOnObject<IGameStateUpdateResponse>(gameObject(), *updatables);
        return *updatables;
    }
    if (updatables) return *updatables;
    CollectInTree<IGameStateUpdateResponse>(gameObject(), treeUpdatables_);
    return treeUpdatables_;
}

const std::vector<Ref<Component>>& GameStateChangeWatcher::FixedUpdatables() {
    if (cacheUpdatables) {
        if (!fixedUpdatables) fixedUpdatables.emplace();
        CollectOnObject<IGameStateFixedUpdateResponse>(gameObject(), *fixedUpdatables);
        return *fixedUpdatables;
    }
    if (fixedUpdatables) return *fixedUpdatables;
    CollectInTree<IGameStateFixedUpdateResponse>(gameObject(), treeFixedUpdatables_);
    return treeFixedUpdatables_;
}

// The flag is tested once, before the walk: if a target causes the state to be left, the targets
// after it still get this frame's call.
void GameStateChangeWatcher::Update() {
    if (inThisState) ForwardEach(*this, Updatables(), &IGameStateUpdateResponse::OnGameStateUpdate);
}

void GameStateChangeWatcher::FixedUpdate() {
    if (inThisState) ForwardEach(*this, FixedUpdatables(), &IGameStateFixedUpdateResponse::OnGameStateFixedUpdate);
}

} // namespace Orvane::GameStateManagement
