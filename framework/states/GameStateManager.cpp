/*
 * Runs the game's state changes one queued action at a time and holds the process-wide handle to
 * the manager. SwitchToState only queues an exit and an enter action; the next Update starts
 * ProcessQueue, which writes each action's target into the current state and then awaits the
 * action, whose handlers hear of it through the manager's events. The running flag spans the whole
 * run, waits included, and turns away new requests until the queue is empty.
 */
#include "framework/states/GameStateManager.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>

namespace Orvane::GameStateManagement {
namespace {

struct Statics {
    std::optional<GameState> forceNextInitialState;
    engine::Ref<GameStateManager> instance;
};

Statics& TheStatics() {
    static Statics statics;
    return statics;
}

} // namespace

std::optional<GameState>& GameStateManager::forceNextInitialState() { return TheStatics().forceNextInitialState; }

GameStateManager* GameStateManager::instance() { return TheStatics().instance.Get(); }

void GameStateManager::ResetStaticsForTests() { TheStatics() = Statics{}; }

Helpers::Value<GameState>& GameStateManager::currentState() {
    if (!currentState_) throw engine::InvalidOperation("GameStateManager: no current state before the creation step");
    return *currentState_;
}

const Helpers::Value<GameState>& GameStateManager::currentState() const {
    return const_cast<GameStateManager*>(this)->currentState();
}

void GameStateManager::Awake() {
    MediatorMonoBehaviour::Awake();
    onEnter = StateLifetimeEvent(StateLifetimeEvent::DoNothing());
    onExit = StateLifetimeEvent(StateLifetimeEvent::DoNothing());
    onExitStart = StateLifetimeEvent(StateLifetimeEvent::DoNothing());

    std::optional<GameState>& forced = forceNextInitialState();
    if (forced) initialState = *forced;
    forced.reset();

    // Built before the instance is published below, so code that gets a manager from instance()
    // can read its current state without an exception.
    currentState_ = std::make_unique<Helpers::Value<GameState>>(initialState);
    actionQueue.clear();

    Statics& statics = TheStatics();
    GameStateManager* live = statics.instance.Get();
    // A manager already marked for destruction does not count as live, so its successor can take
    // over before the old one is really gone.
    if (live && live != this && !live->destroyRequested()) {
        engine::Destroy(gameObject());
        return;
    }
    statics.instance = engine::Ref<GameStateManager>(this);
}

void GameStateManager::SwitchToState(GameState state, bool) {
    if (!currentState_ || state == currentState_->_() || isActionRunning) return;
    actionQueue.push_back(std::make_unique<GameStateExitAction>(currentState_->_()));
    actionQueue.push_back(std::make_unique<GameStateEnterAction>(state));
}

void GameStateManager::Update() {
    if (!isActionRunning && !actionQueue.empty()) ProcessQueue();
}

GameStateConfig GameStateManager::ConfigFor(GameState state) const {
    for (const GameStateConfig& config : stateConfigs)
        if (config.state == state) return config;
    return GameStateConfig{GameState::ENTRY, 0};
}

engine::Task GameStateManager::ProcessQueue() {
    isActionRunning = true;
    // A handler may destroy the manager's object at once; the run must not go on in it then.
    engine::Ref<GameStateManager> self(this);
    std::optional<std::string> failure;
    try {
        while (!actionQueue.empty()) {
            IGameStateAction& action = *actionQueue.front();
            // Both reads must come before the write below, which replaces the state they depend
            // on. For GAME__PLAYING to SHOP, the exit action has 200 as old state and target, and
            // uses the hide time of 200; the enter action has old state 200 and target 500, so
            // onEnter handlers already find 500 as the current state.
            GameStateConfig config = ConfigFor(currentState_->_());
            GameState oldState = currentState_->_();
            currentState_->_(action.GetTargetState());
            co_await action.Execute(config, *this, oldState);
            if (!self) co_return;
            actionQueue.erase(actionQueue.begin());
        }
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!self) co_return;
    if (failure) {
        // A manager that kept refusing requests after one failed change would lock the game in
        // its state: what is left of the queue goes, and the manager is idle again. The failing
        // action is still at the front.
        std::size_t dropped = actionQueue.empty() ? 0 : actionQueue.size() - 1;
        // If the exit of a single change fails, two actions are still queued and the count is 1.
        // The current state is not rolled back: after a failed enter it is already the new state.
        engine::Log::Error("GameStateManager on '{}': state change failed in {}: {}; {} queued action(s) after it dropped",
                           gameObject().name(), GameStateName(currentState_->_()), *failure, dropped);
        actionQueue.clear();
    }
    isActionRunning = false;
}

} // namespace Orvane::GameStateManagement
