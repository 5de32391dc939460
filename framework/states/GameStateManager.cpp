#include "framework/states/GameStateManager.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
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

    currentState_ = std::make_unique<Helpers::Value<GameState>>(initialState);
    actionQueue.clear();

    Statics& statics = TheStatics();
    GameStateManager* live = statics.instance.Get();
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
    std::exception_ptr failure;
    try {
        while (!actionQueue.empty()) {
            IGameStateAction& action = *actionQueue.front();
            GameStateConfig config = ConfigFor(currentState_->_());
            GameState oldState = currentState_->_();
            currentState_->_(action.GetTargetState());
            co_await action.Execute(config, *this, oldState);
            if (!self) co_return;
            actionQueue.erase(actionQueue.begin());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        // The description leaves a failed run open; refusing every later request would lock
        // the game in its state, so the manager drops what is left and becomes idle again.
        std::string what = "unknown error";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The failing action is still at the front of the queue.
        engine::Log::Error("GameStateManager on '{}': state change failed in {}: {}; {} queued action(s) after it dropped",
                           gameObject().name(), GameStateName(currentState_->_()), what, actionQueue.empty() ? 0 : actionQueue.size() - 1);
        actionQueue.clear();
    }
    isActionRunning = false;
}

} // namespace Orvane::GameStateManagement
